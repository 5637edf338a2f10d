#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/level/level.h"
#include "game/level/menu_pages_prefab.h"

namespace engine {
class Camera;
class Engine;
class VirtualCamera;
}  // namespace engine

namespace lido {

class CleanTowelsTable;
class ClientManager;
class ClubProgress;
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
class WashingMachine;

// The beach club built from its level: what the game, the runner and the tests reach for.
struct ClubScene {
  Ref<GameManager> gameManager;
  Ref<Player> player;
  Ref<Settings> settings;
  Ref<SeatsManager> seatsManager;
  Ref<Tutorial> tutorial;
  Ref<ClubProgress> progress;
  MenuPages pages;

  Ref<GameObject> character;
  Ref<Stackmanager> characterStack;
  Ref<FloatingJoystick> joystick;
  Ref<Camera> camera;
  Ref<VirtualCamera> mainCamera;
  Ref<VirtualCamera> guideCamera;

  Ref<CleanTowelsTable> table;
  Ref<UnlockableObject> tableTag;
  Ref<WashingMachine> washingMachine;
  std::vector<Ref<WashingMachine>> extraWashingMachines;  // the beach's further machines, if any
  Ref<ClientManager> clientManager;
  Ref<HelperManager> helperManager;
  Ref<GameObject> upgradeStand;
  Ref<GameObject> arrow;
  Ref<GameObject> startingMoney;
  Ref<GameObject> extraMoney;

  // Every lounger tag and its lounger, seat group by seat group, in the registry's order.
  std::vector<std::vector<UnlockableObject*>> loungerTags;
  std::vector<Seat*> seats;
  std::vector<UnlockableObject*> zoneTags;
  // The next beach's tag, on every beach but the last.
  Ref<UnlockableObject> nextBeachTag;
  // The windows that open over the play (the table's, the washer's, the shop): the guide's hint
  // line steps aside while one is open, as the window covers it.
  std::vector<Ref<GameObject>> panels;
};

// Builds the whole club into the engine as one scene load: layers and their matrices first,
// then every object, so that creation, enable and the first frame run as at a real start.
ClubScene BuildClubScene(Engine& engine, const Level& level);

}  // namespace lido
