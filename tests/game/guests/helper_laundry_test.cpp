#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/nav/nav_graph.h"
#include "engine/physics/box_collider.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/guests/helper.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/helper_prefab.h"
#include "game/level/layers.h"
#include "game/level/lounger_prefab.h"
#include "game/level/towel_table_prefab.h"
#include "game/level/washing_machine_prefab.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using MachineState = WashingMachine::CurrentState;
using SeatState = Seat::currentState;

// A club with nobody at the controls: helpers walk between four dirty loungers, the towel
// table and the washing machine. Helpers drop their towels at the machine and walk straight
// on, so no worker stays to see that a load is full.
struct HelperClub {
  HelperClub(int machineCapacity, int helpers) {
    Random::InitState(3);
    world.Build([&] { Create(machineCapacity); });
    NavGraph::Get(world.engine()).Scan();
    world.Step();
    // The table's four towels lie dirty on the loungers.
    for (GameObject* towel : table->cleanTowels) towel->SetActive(false);
    for (Seat* seat : seats) seat->ChangeState(SeatState::dirty);
    settings->helperAmount = helpers;
    manager->SpawnHelpers();
  }

  test::HeadlessWorld world;
  Settings* settings = nullptr;
  HelperManager* manager = nullptr;
  CleanTowelsTable* table = nullptr;
  WashingMachine* machine = nullptr;
  std::vector<Seat*> seats;

 private:
  void Create(int machineCapacity) {
    test::ClubKit::MakeSand(world.engine());

    settings = &test::ClubKit::MakeSettings(1.f, /*helperCleaningTime=*/0.5f);
    settings->helperMaxStack = 2;
    test::ClubKit::MakePool();
    GameObject* tableObject = Instantiate(TowelTablePrefab({.places = 8, .capacity = 4}));
    tableObject->transform().localPosition = {-6.f, 0.f, -3.f};
    table = tableObject->GetComponent<CleanTowelsTable>();
    settings->table = table;
    GameObject* machineObject =
        Instantiate(WashingMachinePrefab({.washingTime = 1.f, .capacity = machineCapacity, .towelsTable = table}));
    machineObject->transform().localPosition = {6.f, 0.f, -3.f};
    machine = machineObject->GetComponent<WashingMachine>();
    settings->washingMachine = machine;
    Instantiate(WashingMachinePanelPrefab());
    for (const float x : {-6.f, -2.f, 2.f, 6.f}) {
      GameObject* lounger = Instantiate(LoungerPrefab());
      lounger->transform().localPosition = {x, 0.f, 6.f};
      seats.push_back(lounger->GetComponent<Seat>());
    }
    manager = &GameObject::Create("HelperManager").AddComponent<HelperManager>();
    manager->helper = HelperPrefab();
    GameObject& spawn = GameObject::Create("HelperSpawn");
    spawn.transform().localPosition = {0.f, 0.f, -8.f};
    manager->helperSpawnPosition = &spawn;
    settings->helperManager = manager;
  }
};

// The four dirty towels reach the machine two by two; whether they fill the machine or not,
// its wash follows within a few seconds of the last towel going in, and all four are washed.
TEST(HelperLaundryTest, HelpersAloneGetEveryLoadWashed) {
  const struct {
    const char* what;
    int capacity;
  } cases[] = {{"as much room as towels in play", 4}, {"more room than towels in play", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HelperClub club(c.capacity, 2);
    WashingMachine& machine = *club.machine;
    int washed = 0;
    int lastFill = 0;
    double lastLoad = 0.0;
    bool washing = false;
    for (int frame = 0; frame < 60 * 60 && washed < 4; ++frame) {
      club.world.Step();
      const double now = club.world.engine().time().time;
      if (machine.currentFillAmount > lastFill) lastLoad = now;
      const bool nowWashing = machine.currentState == MachineState::washing;
      if (nowWashing && !washing) {
        EXPECT_LE(now - lastLoad, WashingMachine::kIdleStart + 0.2) << "a load of " << machine.currentFillAmount;
        EXPECT_LE(machine.currentFillAmount, c.capacity);
        washed += machine.currentFillAmount;
      }
      washing = nowWashing;
      lastFill = machine.currentFillAmount;
    }
    EXPECT_EQ(washed, 4);
    ASSERT_TRUE(club.world.StepUntil([&] { return machine.currentState == MachineState::free; }, 60 * 5));
    EXPECT_FALSE(club.world.log().Contains("NOT ALL TOWELS ON THE TABLE"));
  }
}

}  // namespace
}  // namespace lido
