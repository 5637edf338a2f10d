/*
 * Drives one washing machine through load, wash and unload in a headless world and checks its
 * state, label, progress image and door along the way. The fixture builds a towel table, the
 * panel, the machine and one worker, and the tests then move time forward by stepping the world.
 * Towels go in when the worker is moved onto the machine, and come out as table towels turned
 * active again. A wash is started by a full load, by the character leaving, by a long wait, from
 * the panel or by a direct state change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/club/washing_machine_manager.h"
#include "game/level/washing_machine_prefab.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using State = WashingMachine::CurrentState;

// The pointers stay null until BuildClub has run, so each test calls it before touching the club.
class WashingMachineTest : public ::testing::Test {
 protected:
  test::HeadlessWorld world;
  WashingMachine* machine = nullptr;
  WashingMachineManager* panel = nullptr;
  CleanTowelsTable* table = nullptr;
  Stackmanager* worker = nullptr;
  static constexpr Vector3 kAway{10.f, 0.f, 0.f};

  // The player flag sets both the worker's name and its kind, so one setup serves the character
  // and the helper. The worker starts at kAway, which keeps loading from beginning before WalkIn.
  void BuildClub(int capacity, float washingTime, bool player = true) {
    world.Build([&] {
      test::ClubKit::MakeSettings();
      // The table comes first because the machine prefab takes it as its towelsTable.
      GameObject& tableObject = GameObject::Create("Table");
      tableObject.transform().localPosition = {-6.f, 0.f, 0.f};
      table = &tableObject.AddComponent<CleanTowelsTable>();
      for (int i = 0; i < 6; ++i) {
        GameObject& towel = GameObject::Create("Towel" + std::to_string(i), &tableObject);
        towel.transform().localPosition = {0.f, 1.f + 0.1f * static_cast<float>(i), 0.f};
        table->cleanTowels.push_back(&towel);
      }
      table->currentCapacity = 6;
      panel = Instantiate(WashingMachinePanelPrefab())->GetComponent<WashingMachineManager>();
      machine =
          Instantiate(WashingMachinePrefab({.washingTime = washingTime, .capacity = capacity, .towelsTable = table}))
              ->GetComponent<WashingMachine>();
      worker = &test::ClubKit::MakeWorker(player ? "Character" : "Helper", kAway, player, 5);
    });
    world.Step();
    // The table starts empty so that the washed towels can be counted on it.
    for (GameObject* towel : table->cleanTowels) towel->SetActive(false);
  }
  // The list keeps its six towels throughout, so only the active flags tell how many have arrived.
  int TowelsOnTable() const {
    int shown = 0;
    for (GameObject* towel : table->cleanTowels) shown += towel->activeSelf() ? 1 : 0;
    return shown;
  }
  std::string Label() const { return machine->capacityText->text; }
  void WalkIn() { worker->transform().localPosition = {0.f, 0.f, 0.f}; }
  void WalkOut() { worker->transform().localPosition = kAway; }
};

TEST_F(WashingMachineTest, StartsFreeWithTheDoorOpeningAndAnEmptyLoad) {
  BuildClub(3, 5.f);
  EXPECT_EQ(machine->currentState, State::free);
  EXPECT_EQ(Label(), "0/3");
  EXPECT_FALSE(machine->fillImageParent->activeSelf());
  world.Step(120);
  EXPECT_NEAR(machine->doorTransform->transform().localEulerAngles().y, 150.f, 1.f);
  EXPECT_FALSE(panel->washMachineCanvas->activeSelf());
}

TEST_F(WashingMachineTest, FullLoadStartsAtTheNextCheckAndTheRestStaysOnTheStack) {
  BuildClub(3, 2.f);
  test::ClubKit::GiveDirtyTowels(*worker, 5);
  WalkIn();
  std::vector<double> loadTimes;
  int loaded = 0;
  // The condition doubles as a recorder: each change of the fill amount notes the engine time,
  // giving one entry per towel.
  world.StepUntil(
      [&] {
        if (machine->currentFillAmount != loaded) {
          loaded = machine->currentFillAmount;
          loadTimes.push_back(world.engine().time().time);
        }
        return machine->currentState == State::washing;
      },
      120);
  ASSERT_EQ(machine->currentState, State::washing);
  ASSERT_EQ(loadTimes.size(), 3u);
  // Towels go in one by one, over 0.1 seconds apart; the 1e-6 absorbs rounding in the subtraction.
  for (size_t i = 1; i < loadTimes.size(); ++i) EXPECT_GT(loadTimes[i] - loadTimes[i - 1], 0.1 - 1e-6);
  EXPECT_EQ(worker->amountDirtyTowels, 2);
  EXPECT_EQ(Label(), "3/3");
  EXPECT_TRUE(machine->fillImageParent->activeSelf());

  // Nothing more goes in while washing.
  world.StepSeconds(1.f);
  EXPECT_EQ(worker->amountDirtyTowels, 2);
  EXPECT_GT(machine->washingProgress->fillAmount, 0.f);

  ASSERT_TRUE(world.StepUntil([&] { return machine->currentState == State::free; }, 120));
  EXPECT_EQ(Label(), "0/3");
  EXPECT_EQ(machine->washingProgress->fillAmount, 0.f);
  EXPECT_EQ(machine->blendShapes->GetBlendShapeWeight(0), 0.f);
  world.Step(90);  // the towels fly to the table
  EXPECT_EQ(TowelsOnTable(), 3);
}

// Loads two towels into a machine of five, then walks away.
class WalkAwayTest : public WashingMachineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WalkAwayTest, StartsAWashOnlyWhenTheCharacterWalksAway) {
  const bool player = GetParam();
  BuildClub(5, 1.f, player);
  test::ClubKit::GiveDirtyTowels(*worker, 2);
  WalkIn();
  ASSERT_TRUE(world.StepUntil([&] { return worker->amountDirtyTowels == 0; }, 60));
  EXPECT_EQ(Label(), "2/5");
  WalkOut();
  world.Step(3);
  if (!player) {
    EXPECT_EQ(machine->currentState, State::free);
    EXPECT_EQ(Label(), "2/5");
    // Nobody else comes: the loaded machine starts by itself once it has waited long enough.
    ASSERT_TRUE(world.StepUntil([&] { return machine->currentState == State::washing; },
                                static_cast<int>(60 * WashingMachine::kIdleStart)));
    // The step limit above catches a start that comes too late, this check one that comes too
    // early, with 0.05 seconds of slack.
    EXPECT_GT(world.engine().time().time - machine->_lastTowelTime, WashingMachine::kIdleStart - 0.05);
    return;
  }
  EXPECT_EQ(machine->currentState, State::washing);
  // One second of washing plus the fixed half second makes 1.5, so 1.6 lands just past the end.
  world.StepSeconds(1.6f);
  EXPECT_EQ(machine->currentState, State::free);
  EXPECT_EQ(Label(), "0/5");
  world.Step(90);
  EXPECT_EQ(TowelsOnTable(), 2);
}

INSTANTIATE_TEST_SUITE_P(Workers, WalkAwayTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Character" : "Helper"; });

TEST_F(WashingMachineTest, ShorterWashingTimeDuringAWashEndsItAtTheNextStep) {
  BuildClub(3, 5.f);
  // StartMachine takes no machine, so ShowUI has to give the panel one first.
  panel->ShowUI(*machine);
  EXPECT_TRUE(panel->startButton->interactable);
  panel->StartMachine();  // an empty load washes too
  EXPECT_FALSE(panel->startButton->interactable);
  // At 4.7 seconds the wash is still short of 0.5 + 5 = 5.5. Cutting the time to 3 moves the end
  // to 3.5, already past, so it finishes within two steps.
  world.StepSeconds(0.5f + 4.2f);
  ASSERT_EQ(machine->currentState, State::washing);
  machine->washingTime = 3.f;
  world.Step(2);
  EXPECT_EQ(machine->currentState, State::free);
}

TEST_F(WashingMachineTest, ZeroWashingTimeStillWaitsHalfASecond) {
  BuildClub(3, 0.f);
  machine->ChangeState(State::washing);
  // The two waits bracket the half second: 0.45 is still washing, 0.55 in total is done.
  world.StepSeconds(0.45f);
  EXPECT_EQ(machine->currentState, State::washing);
  world.StepSeconds(0.1f);
  EXPECT_EQ(machine->currentState, State::free);
}

TEST_F(WashingMachineTest, CapacityUpgradeRefreshesTheLabel) {
  BuildClub(3, 5.f);
  // Setting the field is followed by the settings event, which is what the label is refreshed on.
  machine->capacity = 4;
  Settings::OnValuesChanged.Invoke();
  EXPECT_EQ(Label(), "0/4");
}

}  // namespace
}  // namespace lido
