#pragma once

#include <vector>

#include "engine/core/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/avatar/floating_joystick.h"
#include "game/avatar/rigidbody_character.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/core/game_manager.h"
#include "game/core/settings.h"
#include "game/level/layers.h"
#include "game/level/player_prefab.h"
#include "game/level/towel_table_prefab.h"
#include "tests/support/headless_world.h"

namespace lido::test {

// A small club that a test drives the way a player would: a sand floor, the overlay canvas
// with the floating joystick, the player's character from its prefab and, when asked for, the
// towel table. The scene is built and has run one frame (the Starts); the finger is up.
//
//   ClubFixture club({.withTable = true});
//   club.Hold({1.f, 0.f});   // full deflection to the right
//   club.world.StepSeconds(1.f);
struct ClubOptions {
  Vector3 playerAt{0.f, 0.f, 0.f};
  PlayerValues player;
  JoystickValues joystick;
  bool withTable = false;
  Vector3 tableAt{0.f, 0.f, 3.f};
  TowelTableValues table;
};

class ClubFixture {
 public:
  explicit ClubFixture(const ClubOptions& options = {}) : options_(options) {
    world.Build([&] { Create(); });
    world.Step();
  }

  HeadlessWorld world;
  Canvas* canvas = nullptr;
  FloatingJoystick* joystick = nullptr;
  GameObject* player = nullptr;
  RigidbodyCharacter* character = nullptr;
  Stackmanager* stack = nullptr;
  Rigidbody* body = nullptr;
  Animator* anim = nullptr;
  CleanTowelsTable* table = nullptr;

  // Screen pixels per ring radius.
  float RingRadius() const { return options_.joystick.ringSize.x * 0.5f * canvas->scaleFactor(); }
  // Puts a finger down in the joystick area and, in the next frame, moves it by the deflection
  // (in ring radii).
  void Hold(Vector2 deflection) {
    world.input().PointerDown(kPress);
    world.Step();
    Move(deflection);
  }
  // Moves the finger that is down to the deflection from where it pressed.
  void Move(Vector2 deflection) {
    world.input().PointerMove(kPress + deflection * RingRadius());
    world.Step();
  }
  void Release() {
    world.input().PointerUp();
    world.Step();
  }
  int TowelsOnTable() const {
    int shown = 0;
    for (GameObject* towel : table->cleanTowels) shown += towel->activeSelf() ? 1 : 0;
    return shown;
  }

 private:
  static constexpr Vector2 kPress{540.f, 500.f};

  void Create() {
    GameObject& ground = world.Object("sand");
    ground.layer = Layers::Ground;
    ground.transform().localPosition = {0.f, -0.5f, 0.f};
    ground.AddComponent<BoxCollider>().size = {60.f, 1.f, 60.f};

    GameObject& ui = world.Object("canvas");
    ui.layer = Layers::UI;
    canvas = &ui.AddComponent<Canvas>();
    auto* rect = ui.GetComponent<RectTransform>();
    if (!rect) rect = &ui.AddComponent<RectTransform>();
    joystick = &BuildFloatingJoystick(ui, options_.joystick);

    player = PlayerPrefab(joystick, options_.player)(nullptr);
    player->transform().localPosition = options_.playerAt;
    character = player->GetComponent<RigidbodyCharacter>();
    stack = player->GetComponent<Stackmanager>();
    body = player->GetComponent<Rigidbody>();
    anim = player->GetComponent<Animator>();

    if (options_.withTable) {
      GameObject* t = TowelTablePrefab(options_.table)(nullptr);
      t->transform().localPosition = options_.tableAt;
      table = t->GetComponent<CleanTowelsTable>();
    }
  }

  ClubOptions options_;
};

}  // namespace lido::test
