#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "game/level/level.h"
#include "game/level/menu_pages_prefab.h"

namespace lido {

class Camera;
class CleanTowelsTable;
class ClientManager;
class Engine;
class FloatingJoystick;
class GameManager;
class HelperManager;
class Player;
class Seat;
class SeatsManager;
class Settings;
class Stackmanager;
class Tutorial;
class UnlockableObject;
class VirtualCamera;
class WashingMachine;

// The beach club built from its level: what the game, the runner and the tests reach for.
struct ClubScene {
  GameManager* gameManager = nullptr;
  Player* player = nullptr;
  Settings* settings = nullptr;
  SeatsManager* seatsManager = nullptr;
  Tutorial* tutorial = nullptr;
  MenuPages pages;

  GameObject* character = nullptr;
  Stackmanager* characterStack = nullptr;
  FloatingJoystick* joystick = nullptr;
  Camera* camera = nullptr;
  VirtualCamera* mainCamera = nullptr;
  VirtualCamera* guideCamera = nullptr;

  CleanTowelsTable* table = nullptr;
  UnlockableObject* tableTag = nullptr;
  WashingMachine* washingMachine = nullptr;
  ClientManager* clientManager = nullptr;
  HelperManager* helperManager = nullptr;
  GameObject* upgradeStand = nullptr;
  GameObject* arrow = nullptr;
  GameObject* startingMoney = nullptr;
  GameObject* extraMoney = nullptr;

  // Every lounger tag and its lounger, seat group by seat group, in the registry's order.
  std::vector<std::vector<UnlockableObject*>> loungerTags;
  std::vector<Seat*> seats;
  std::vector<UnlockableObject*> zoneTags;
};

// Builds the whole club into the engine as one scene load: layers and their matrices first,
// then every object, so that creation, enable and the first frame run as at a real start.
ClubScene BuildClubScene(Engine& engine, const Level& level);

}  // namespace lido
