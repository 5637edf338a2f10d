#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/particle_effect.h"
#include "engine/nav/nav_graph.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/money_piece.h"
#include "game/club/washing_machine.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/settings.h"
#include "game/level/club_box_mesh.h"
#include "game/level/layers.h"
#include "game/level/menu_pages_prefab.h"
#include "game/level/washing_machine_prefab.h"
#include "game/util/particle_pool.h"

namespace lido::test {

// Small pieces of a club for the guest and laundry tests: settings, the effect pool and
// workers that carry a real towel stack. Call them inside HeadlessWorld::Build.
struct ClubKit {
  // A square of walkable sand, 40 m across, its top at y 0, that the navigation scans.
  static GameObject& MakeSand(Engine& engine) {
    GameObject& sand = GameObject::Create("Sand");
    sand.layer = Layers::Ground;
    sand.transform().localPosition = {0.f, -0.5f, 0.f};
    sand.AddComponent<BoxCollider>().size = {40.f, 1.f, 40.f};
    NavGraph::Get(engine).walkableAreas.push_back({{0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}});
    return sand;
  }

  static Settings& MakeSettings(float cleaningTime = 1.f, float helperCleaningTime = 2.f) {
    auto& settings = GameObject::Create("Settings").AddComponent<Settings>();
    settings.cleaningTime = cleaningTime;
    settings.helperCleaningTime = helperCleaningTime;
    settings.helperMaxStack = 3;
    settings.minClientTime = 2.f;
    settings.maxClientTime = 2.f;
    settings.minClientMoney = 10;
    settings.maxClientMoney = 10;
    settings.moneyStackCollectAmount = 5;
    return settings;
  }

  // The game manager with the real menu pages, wired to the player record as the club wires
  // them. The test keeps a ScopedDataFolder: the record loads from and saves to it.
  static GameManager& MakeGameManager(Player& player) {
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    WireMenuPages(BuildMenuPages(), manager, player);
    return manager;
  }

  // The washing machine from its prefab at `at`, sending washed towels to the table, and its
  // panel.
  static WashingMachine& MakeWashingMachine(CleanTowelsTable* table, Vector3 at) {
    GameObject* machine = WashingMachinePrefab({.towelsTable = table})(nullptr);
    machine->transform().localPosition = at;
    WashingMachinePanelPrefab()(nullptr);
    return *machine->GetComponent<WashingMachine>();
  }

  static ParticlePool& MakePool() {
    auto& pool = GameObject::Create("ParticlePool").AddComponent<ParticlePool>();
    pool.cleaning = [](GameObject* parent) {
      GameObject& effect = GameObject::Create("Cleaning", parent);
      effect.AddComponent<ParticleEffect>().loop = true;
      return &effect;
    };
    pool.finished = pool.cleaning;
    pool.money = [](GameObject* parent) {
      GameObject& piece = GameObject::Create("Money", parent);
      piece.layer = Layers::Money;
      piece.AddComponent<BoxCollider>().size = {0.3f, 0.1f, 0.3f};
      piece.AddComponent<Rigidbody>().isKinematic = true;
      piece.AddComponent<MoneyPiece>();
      return &piece;
    };
    return pool;
  }

  // A worker standing at `at`: the character (tag "Player") or a helper-like worker, with a
  // kinematic body so that trigger volumes see it, and a towel stack of `maxStack`.
  static Stackmanager& MakeWorker(const std::string& name, Vector3 at, bool player = true, int maxStack = 5) {
    GameObject& worker = GameObject::Create(name);
    worker.layer = Layers::Worker;
    if (player) worker.tag = "Player";
    worker.transform().localPosition = at;
    worker.AddComponent<BoxCollider>().size = {0.6f, 1.6f, 0.6f};
    worker.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& pile = GameObject::Create("Pile", &worker);
    pile.transform().localPosition = {0.f, 1.f, 0.5f};
    auto& stack = worker.AddComponent<Stackmanager>();
    stack.mCleanTowel = &Piece("CleanLook", &pile, Color::white());
    stack.mDirtyTowel = &Piece("DirtyLook", &pile, Color::gray());
    stack.mCleanTowel->SetActive(false);
    stack.mDirtyTowel->SetActive(false);
    stack.cleanTowelTemplate = [](GameObject* parent) { return &Piece("CleanPiece", parent, Color::white()); };
    stack.dirtyTowelTemplate = [](GameObject* parent) { return &Piece("DirtyPiece", parent, Color::gray()); };
    stack.maxStack = maxStack;
    return stack;
  }

  static GameObject& Piece(const std::string& name, GameObject* parent, Color color) {
    GameObject& piece = GameObject::Create(name, parent);
    piece.AddComponent<MeshRenderer>().mesh = ClubBoxMesh({0.5f, 0.1f, 0.5f}, color);
    return piece;
  }

  // Gives the worker dirty towels as if taken from loungers.
  static void GiveDirtyTowels(Stackmanager& stack, int count) {
    for (int i = 0; i < count; ++i) stack.StackUp(stack.transform().position(), false, 1);
  }
};

}  // namespace lido::test
