#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

// The beach club as the level file describes it: the layout and every tuned value ("scene
// data"). LevelLoader fills and checks it; BuildClubScene turns it into scene objects.
struct Level {
  struct Area {
    float minX = -20.f, maxX = 20.f;
    float minZ = -30.f, maxZ = 30.f;
    bool Contains(Vector3 p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
  };
  // A walkable strip of paving between two points of the sand.
  struct Path {
    Vector3 from;
    Vector3 to;
    float width = 2.f;
  };
  // Something agents walk around: a palm, a bar, a shower.
  struct Obstacle {
    std::string name;
    Vector3 position;
    Vector3 size{1.f, 1.f, 1.f};
  };
  struct LayerTable {
    std::vector<std::pair<int, std::string>> names;
    std::vector<std::pair<int, int>> ignoreCollisions;
    // Only these pairs report trigger contacts.
    std::vector<std::pair<int, int>> triggerPairs;
  };
  struct Character {
    Vector3 start;
    float speed = 5.f;
    int maxStack = 5;
  };
  struct CameraRig {
    Vector3 offset{0.f, 16.f, -11.f};
    float lerpTime = 5.f;
    float minFOV = 50.f;
    float maxFOV = 65.f;
  };
  // Values of the player record used when there is no save.
  struct Record {
    int money = 0;
    int level = 1;
  };
  // The tuned gameplay values (the settings behaviour's scene data).
  struct Tuning {
    int moneyStackCollectAmount = 5;
    float cleaningTime = 3.f;
    float cleaningTimeDelta = 0.25f;
    float helperCleaningTime = 4.f;
    float helperCleaningTimeDelta = 0.3f;
    float washingTime = 5.f;
    float washingTimeDelta = 0.2f;
    int washingCapacity = 3;
    int tableCapacity = 3;
    int helperAmount = 0;
    int helperMaxStack = 2;
    float minClientTime = 8.f;
    float maxClientTime = 12.f;
    int minClientMoney = 10;
    int maxClientMoney = 20;
  };
  struct GuestTemplate {
    std::string name;
    float speed = 3.f;
    Color color;
  };
  struct Guests {
    int poolSize = 40;
    int maxRandomExtraClients = 3;
    int maxStressClients = 3;
    // Seconds between two guests of a wave.
    float minArrivalGap = 1.f;
    float maxArrivalGap = 3.f;
    // Whole seconds between two waves: from the first up to (not including) the second.
    int minWavePause = 3;
    int maxWavePause = 12;
    // How many come at once after the tutorial, which holds them back while it runs.
    int playMaxStressClients = 3;
    int playMaxRandomExtraClients = 4;
    Vector3 entrance;
    Vector3 exit;
    std::vector<Vector3> wanderPoints;
    std::vector<GuestTemplate> templates;
  };
  // A price tag and the place of what it sells.
  struct PriceTag {
    Vector3 position;
    int price = 0;
  };
  struct TowelTable {
    Vector3 position;
    int places = 10;        // towel places along the table
    float spacing = 0.45f;  // between two places
    int capacity = 3;       // places in use at the start
    PriceTag tag;
  };
  struct Lounger {
    Vector3 position;
    float rotation = 0.f;  // degrees about the up axis
    int price = 0;
    int extraPayAmount = 0;
  };
  struct SeatGroup {
    std::vector<Lounger> loungers;
  };
  // A zone tag: buying it reveals the area of the next seat group.
  // A washing machine beyond the first: it stands from the start, or once its zone is bought.
  struct ExtraMachine {
    Vector3 position;
    int zone = -1;  // the zone that reveals it; -1 for none
  };
  struct Zone {
    std::string name;
    PriceTag tag;
    Area area;
  };
  // A pile of money pieces lying on the sand, picked up by walking over it.
  struct MoneyPile {
    Vector3 position;
    int pieces = 0;
  };
  struct TutorialSeats {
    int firstSeat = 0;
    int secondSeat = 1;
    int thirdSeat = 2;
    Vector3 arrowOffset{0.f, 2.5f, 0.f};
  };

  // A box of colour that dresses the beach: a pier over the sea, a pool, a deck. A solid one
  // is walked around as an obstacle is.
  struct Decor {
    std::string name;
    Vector3 position;
    Vector3 size{1.f, 1.f, 1.f};
    Color color;
    bool solid = false;
  };
  struct Look {
    Color sky{0.62f, 0.85f, 0.96f, 1.f};
    std::vector<Decor> decor;
  };

  std::string name;
  // Which of the club's beaches this is: 1 for the first, where every club starts.
  int beachNumber = 1;
  Look look;
  // The last price tag, offered once everything else is bought: the next beach. A level
  // without one is the club's last beach.
  std::optional<PriceTag> nextBeach;
  Area beach;
  Area promenade;
  LayerTable layers;
  Character character;
  CameraRig camera;
  Record record;
  Tuning settings;
  Guests guests;
  std::vector<Path> paths;
  std::vector<Obstacle> obstacles;
  TowelTable table;
  Vector3 washingMachine;
  std::vector<ExtraMachine> extraWashingMachines;
  Vector3 upgradeStand;
  Vector3 helperSpawn;
  MoneyPile startingMoney;
  MoneyPile extraMoney;
  std::vector<SeatGroup> seatGroups;
  std::vector<Zone> zones;  // zone k reveals seat group k + 1
  TutorialSeats tutorial;

  int loungerCount() const {
    int n = 0;
    for (const SeatGroup& g : seatGroups) n += static_cast<int>(g.loungers.size());
    return n;
  }
};

}  // namespace lido
