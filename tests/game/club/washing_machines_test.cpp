#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/nav/nav_graph.h"
#include "engine/ui/text.h"
#include "engine/physics/box_collider.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/settings.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/level/helper_prefab.h"
#include "game/level/layers.h"
#include "game/level/lounger_prefab.h"
#include "game/level/towel_table_prefab.h"
#include "game/level/washing_machine_prefab.h"
#include "tests/support/beach_club.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using MachineState = WashingMachine::CurrentState;
using SeatState = Seat::currentState;

// A beach with two machines: the first by the table, the second far from it by the loungers.
struct TwoMachineClub {
  static constexpr Vector3 kFirst{-12.f, 0.f, -10.f};
  static constexpr Vector3 kSecond{8.f, 0.f, 4.f};

  explicit TwoMachineClub(bool withLoungers = false) {
    Random::InitState(5);
    world.Build([&] { Create(withLoungers); });
    NavGraph::Get(world.engine()).Scan();
    world.Step();
  }

  std::vector<WashingMachine*> machines() const { return {first, second}; }

  test::HeadlessWorld world;
  Settings* settings = nullptr;
  HelperManager* manager = nullptr;
  CleanTowelsTable* table = nullptr;
  WashingMachine* first = nullptr;
  WashingMachine* second = nullptr;
  std::vector<Seat*> seats;

 private:
  void Create(bool withLoungers) {
    test::ClubKit::MakeSand(world.engine());

    settings = &test::ClubKit::MakeSettings(1.f, /*helperCleaningTime=*/0.5f);
    settings->helperMaxStack = 2;
    settings->washingCapacity = 3;
    settings->washingTime = 1.f;
    test::ClubKit::MakePool();
    GameObject* tableObject = Instantiate(TowelTablePrefab({.places = 8, .capacity = 4}));
    tableObject->transform().localPosition = {-12.f, 0.f, -4.f};
    table = tableObject->GetComponent<CleanTowelsTable>();
    settings->table = table;
    first = &Machine(kFirst);
    second = &Machine(kSecond);
    settings->washingMachine = first;
    settings->extraWashingMachines = {second};
    Instantiate(WashingMachinePanelPrefab());
    if (!withLoungers) return;
    for (const float x : {2.f, 6.f, 10.f, 14.f}) {
      GameObject* lounger = Instantiate(LoungerPrefab());
      lounger->transform().localPosition = {x, 0.f, 10.f};
      seats.push_back(lounger->GetComponent<Seat>());
    }
    manager = &GameObject::Create("HelperManager").AddComponent<HelperManager>();
    manager->helper = HelperPrefab();
    GameObject& spawn = GameObject::Create("HelperSpawn");
    spawn.transform().localPosition = {8.f, 0.f, 8.f};
    manager->helperSpawnPosition = &spawn;
    settings->helperManager = manager;
  }
  WashingMachine& Machine(Vector3 at) {
    GameObject* object =
        Instantiate(WashingMachinePrefab({.washingTime = 1.f, .capacity = 3, .towelsTable = table}));
    object->transform().localPosition = at;
    return *object->GetComponent<WashingMachine>();
  }
};

// Dirty towels go to the nearest machine that takes them; a busy, full or hidden one is passed
// by, and with none taking towels the nearest standing one is still the way to go.
TEST(WashingMachinesTest, AWorkerIsSentToTheNearestMachineWithRoom) {
  enum class Second { free, washing, full, hidden };
  const struct {
    const char* what;
    Second second;
    bool firstWashing;
    int expected;  // 0 first, 1 second, -1 none
  } cases[] = {
      {"the nearer one is free", Second::free, false, 1},
      {"the nearer one is washing", Second::washing, false, 0},
      {"the nearer one is full", Second::full, false, 0},
      {"the nearer one is hidden in its zone", Second::hidden, false, 0},
      {"both are washing: the nearer one", Second::washing, true, 1},
      {"the only one standing is washing", Second::hidden, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TwoMachineClub club;
    WashingMachine& second = *club.second;
    switch (c.second) {
      case Second::free: break;
      case Second::washing: second.currentState = MachineState::washing; break;
      case Second::full: second.currentFillAmount = second.capacity; break;
      case Second::hidden: second.gameObject().SetActive(false); break;
    }
    if (c.firstWashing) club.first->currentState = MachineState::washing;
    const WashingMachine* chosen = WashingMachine::NearestFor(club.machines(), TwoMachineClub::kSecond);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, c.expected == 0 ? club.first : club.second);
  }
  TwoMachineClub club;
  for (WashingMachine* m : club.machines()) m->gameObject().SetActive(false);
  EXPECT_EQ(WashingMachine::NearestFor(club.machines(), {}), nullptr) << "no machine stands";
}

// Helpers working by the far loungers wash there: every dirty towel goes into the machine beside
// them, none makes the long way to the one by the table.
TEST(WashingMachinesTest, HelpersTakeDirtyTowelsToTheNearerMachine) {
  TwoMachineClub club(/*withLoungers=*/true);
  for (GameObject* towel : club.table->cleanTowels) towel->SetActive(false);
  for (Seat* seat : club.seats) seat->ChangeState(SeatState::dirty);
  club.settings->helperAmount = 2;
  club.manager->SpawnHelpers();
  int washedNear = 0, lastFill = 0;
  bool washing = false;
  for (int frame = 0; frame < 60 * 60 && washedNear < 4; ++frame) {
    club.world.Step();
    ASSERT_EQ(club.first->currentFillAmount, 0) << "a towel went the long way, at frame " << frame;
    const bool nowWashing = club.second->currentState == MachineState::washing;
    if (nowWashing && !washing) washedNear += lastFill;
    washing = nowWashing;
    lastFill = club.second->currentFillAmount;
  }
  EXPECT_EQ(washedNear, 4);
}

// The character loads the machine it stands in, not another one of the beach.
TEST(WashingMachinesTest, TheCharacterLoadsTheMachineItWalksInto) {
  TwoMachineClub club;
  Stackmanager* worker = nullptr;
  club.world.Build([&] { worker = &test::ClubKit::MakeWorker("Character", {0.f, 0.f, 0.f}, true, 5); });
  club.world.Step();
  test::ClubKit::GiveDirtyTowels(*worker, 2);
  worker->transform().localPosition = TwoMachineClub::kSecond;
  ASSERT_TRUE(club.world.StepUntil([&] { return worker->amountDirtyTowels == 0; }, 60 * 3));
  EXPECT_EQ(club.second->currentFillAmount, 2);
  EXPECT_EQ(club.first->currentFillAmount, 0);
}

// The shop's washing upgrades reach every machine of the beach alike.
TEST(WashingMachinesTest, WashingUpgradesChangeEveryMachine) {
  TwoMachineClub club;
  club.settings->UpgradeWashingCapacity();
  club.settings->UpgradeWashingSpeed();
  for (const WashingMachine* m : club.machines()) {
    EXPECT_EQ(m->capacity, 4);
    EXPECT_FLOAT_EQ(m->washingTime, club.settings->washingTime);
  }
  EXPECT_EQ(club.second->capacityText->text, "0/4");
}

// The first beach keeps its one machine; the pier's second stands beside the towel table, shown
// with the pier front, and the settings (so the helpers and the shop) know it from the start.
TEST(WashingMachinesTest, ThePiersSecondMachineComesWithThePierFront) {
  ScopedDataFolder folder;
  LogCapture log;
  {
    Engine engine;
    const ClubScene club = BuildClubScene(engine, test::BeachClub());
    EXPECT_TRUE(club.extraWashingMachines.empty());
    EXPECT_EQ(club.settings->washingMachines().size(), 1u);
  }
  Engine engine;
  const ClubScene club = BuildClubScene(engine, test::PierClub());
  for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);
  ASSERT_EQ(club.extraWashingMachines.size(), 1u);
  WashingMachine& second = *club.extraWashingMachines[0];
  EXPECT_EQ(club.settings->washingMachines().size(), 2u);
  EXPECT_FALSE(second.gameObject().activeInHierarchy());
  club.zoneTags.back()->unlockedObject->SetActive(true);
  engine.Frame(1.f / 60.f);
  EXPECT_TRUE(second.gameObject().activeInHierarchy());
  EXPECT_EQ(second.towelsTable.get(), club.table.get());
  EXPECT_EQ(second.capacity, club.washingMachine->capacity);
}

}  // namespace
}  // namespace lido
