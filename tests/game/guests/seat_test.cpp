#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "game/club/money_piece.h"
#include "game/guests/seat.h"
#include "game/level/lounger_prefab.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using State = Seat::currentState;

class SeatTest : public ::testing::Test {
 protected:
  test::HeadlessWorld world;
  Seat* seat = nullptr;
  Stackmanager* worker = nullptr;
  static constexpr Vector3 kAway{10.f, 0.f, 0.f};

  void BuildClub(LoungerOptions options = {}) {
    world.Build([&] {
      test::ClubKit::MakeSettings(/*cleaningTime=*/1.f, /*helperCleaningTime=*/2.f);
      test::ClubKit::MakePool();
      // The lounger stays at the origin, which is why WalkIn moves the worker there.
      seat = Instantiate(LoungerPrefab(options))->GetComponent<Seat>();
      worker = &test::ClubKit::MakeWorker("Character", kAway);
    });
    world.Step();
  }
  void WalkTo(Vector3 at) { worker->transform().localPosition = at; }
  void WalkIn() { WalkTo({0.f, 0.f, 0.f}); }
  void WalkOut() { WalkTo(kAway); }
  // An unset reference also counts as not shown, so a false result does not prove that the object
  // exists.
  bool Shown(const Ref<GameObject>& object) const { return object && object->activeSelf(); }
};

TEST_F(SeatTest, EnabledSeatNeedsATowelAndItsParasolFolds) {
  BuildClub();
  EXPECT_EQ(seat->mCurrentState, State::cleanNoTowel);
  EXPECT_TRUE(Shown(seat->warningImage));
  EXPECT_FALSE(Shown(seat->cleanTowel));
  EXPECT_FALSE(Shown(seat->dirtyTowel));
  EXPECT_FALSE(Shown(seat->timerUI));
  // The icon is found as the first child of timerUI, so the order of children in the prefab
  // matters.
  EXPECT_EQ(seat->cleaningIcon.get(), &seat->timerUI->transform().GetChild(0).gameObject());
  world.Step(60);
  // A weight of 100 is the folded parasol, 0 the open one.
  EXPECT_FLOAT_EQ(seat->parasol->GetBlendShapeWeight(0), 100.f);

  seat->ChangeState(State::available);
  // After two steps the weight must lie strictly between the ends: the parasol moves over time and
  // does not jump.
  world.Step(2);
  const float opening = seat->parasol->GetBlendShapeWeight(0);
  EXPECT_GT(opening, 0.f);
  EXPECT_LT(opening, 100.f);
  world.Step(60);
  EXPECT_FLOAT_EQ(seat->parasol->GetBlendShapeWeight(0), 0.f);

  // Re-enabling resets whatever the seat was.
  seat->gameObject().SetActive(false);
  seat->gameObject().SetActive(true);
  EXPECT_EQ(seat->mCurrentState, State::cleanNoTowel);
}

TEST_F(SeatTest, ReservedOnlyHidesTheCleaningIcon) {
  BuildClub();
  seat->ChangeState(State::dirty);
  // Switched on by hand so that there is something to hide. The warning and the dirty towel stay
  // as the dirty state left them.
  seat->cleaningIcon->SetActive(true);
  seat->ChangeState(State::reserved);
  EXPECT_EQ(seat->mCurrentState, State::reserved);
  EXPECT_FALSE(Shown(seat->cleaningIcon));
  EXPECT_TRUE(Shown(seat->warningImage));
  EXPECT_TRUE(Shown(seat->dirtyTowel));
}

TEST_F(SeatTest, WorkerTakesDirtyTowelCleansAndLaysACleanOne) {
  BuildClub();
  seat->ChangeState(State::dirty);
  worker->StackUp(worker->transform().position(), true, 1);  // one clean towel in the arms
  WalkIn();
  world.Step(2);
  ASSERT_EQ(seat->mCurrentState, State::cleaning);
  EXPECT_EQ(worker->amountDirtyTowels, 1);
  EXPECT_TRUE(Shown(seat->timerUI));
  EXPECT_TRUE(Shown(seat->cleaningIcon));
  EXPECT_FALSE(Shown(seat->dirtyTowel));

  world.StepSeconds(0.5f);
  EXPECT_EQ(seat->mCurrentState, State::cleaning);
  // Half of the 1 s cleaning time gives 0.5. The tolerance of 0.05 is three frames, which covers
  // the steps spent on making contact and picking up.
  EXPECT_NEAR(seat->clientTimerImage->fillAmount, 0.5f, 0.05f);

  // Done after strictly more than the player's cleaning time of 1 s.
  ASSERT_TRUE(world.StepUntil([&] { return seat->mCurrentState != State::cleaning; }, 60));
  EXPECT_EQ(seat->mCurrentState, State::cleanNoTowel);
  EXPECT_GT(seat->cleaningTimer, 1.f);

  // The clean towel goes down at the next attempt, more than 0.2 s after the pick-up.
  ASSERT_TRUE(world.StepUntil([&] { return seat->mCurrentState == State::available; }, 30));
  EXPECT_EQ(worker->amountCleanTowels, 0);
  // The dirty towel stays in the arms: cleaning the lounger does not use it up, and laying the
  // clean one does not touch it.
  EXPECT_EQ(worker->amountDirtyTowels, 1);
  EXPECT_TRUE(Shown(seat->cleanTowel));
  EXPECT_FALSE(Shown(seat->warningImage));
}

TEST_F(SeatTest, LeavingDuringCleaningGivesTheTowelBackAndTheNextCleaningStartsOver) {
  BuildClub();
  seat->ChangeState(State::dirty);
  WalkIn();
  world.StepSeconds(0.6f);
  ASSERT_EQ(seat->mCurrentState, State::cleaning);
  ASSERT_EQ(worker->amountDirtyTowels, 1);

  WalkOut();
  // The exit contact arrives during these steps; it puts the lounger back to dirty and takes the
  // towel from the worker again.
  world.Step(2);
  EXPECT_EQ(seat->mCurrentState, State::dirty);
  EXPECT_EQ(worker->amountDirtyTowels, 0);
  EXPECT_TRUE(Shown(seat->dirtyTowel));
  EXPECT_EQ(seat->cleaningTimer, 0.f);

  WalkIn();
  world.Step(2);
  ASSERT_EQ(seat->mCurrentState, State::cleaning);
  // 0.6 s before and 0.6 s now make 1.2 s, more than the 1 s needed, so a timer that had kept its
  // old value would already have finished.
  world.StepSeconds(0.6f);
  EXPECT_EQ(seat->mCurrentState, State::cleaning);  // counted from the new pick-up
}

TEST_F(SeatTest, RefusedDirtyTowelIsRetriedOnlyByEnteringAgain) {
  BuildClub();
  test::ClubKit::GiveDirtyTowels(*worker, 5);  // full, and already holding dirty towels
  seat->ChangeState(State::dirty);
  WalkIn();
  world.StepSeconds(0.5f);
  EXPECT_EQ(seat->mCurrentState, State::dirty);

  worker->StackDown(kAway, false, 1);  // room again, but standing inside does not retry
  world.StepSeconds(0.5f);
  EXPECT_EQ(seat->mCurrentState, State::dirty);

  WalkOut();
  // These steps must come between the two moves. Without them the worker would be back inside
  // before the exit was noticed, and there would be no new entry to trigger another attempt.
  world.Step(2);
  WalkIn();
  world.Step(2);
  EXPECT_EQ(seat->mCurrentState, State::cleaning);
}

TEST_F(SeatTest, InactiveSeatIgnoresContactsAndSaysSo) {
  BuildClub();
  auto& collider = *worker->GetComponent<BoxCollider>();
  seat->gameObject().SetActive(false);
  // The handlers are called directly, so the test does not depend on contacts reaching an inactive
  // object. Three calls leave two messages, so one of the handlers stays silent.
  seat->OnTriggerEnter(collider);
  seat->OnTriggerStay(collider);
  seat->OnTriggerExit(collider);
  EXPECT_EQ(world.log().Count("DISABLED"), 2);
  EXPECT_EQ(worker->stackAmount(), 0);
}

TEST_F(SeatTest, MoneyFillsTheSpotsInOrderAndForgetsCollectedPieces) {
  BuildClub({.moneyPositions = 3});
  std::vector<Vector3> spots;
  for (const auto& spot : seat->moneyPositions) spots.push_back(spot->transform().position());
  // The spot is the number of pieces lying there modulo 3, so four pieces take spots 0, 1, 2 and
  // 0, and the first and the fourth share one.
  for (int i = 0; i < 4; ++i) seat->SetMoneyOnPosition(seat->transform().position());
  ASSERT_EQ(seat->activeMoney.size(), 4u);
  world.Step(90);  // the flights end near their spots
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR((seat->activeMoney[i]->transform().position() - spots[i % 3]).magnitude(), 0.f, 0.2f) << i;
  }
  // With 4 pieces lying there, the fifth lands on the second spot (4 mod 3 = 1).
  seat->SetMoneyOnPosition(seat->transform().position());
  world.Step(90);
  EXPECT_NEAR((seat->activeMoney[4]->transform().position() - spots[1]).magnitude(), 0.f, 0.2f);

  // An inactive piece counts as collected. PaySeat drops such pieces from the list, which leaves 3
  // of the 5.
  seat->activeMoney[0]->SetActive(false);
  seat->activeMoney[3]->SetActive(false);
  seat->PaySeat();
  EXPECT_EQ(seat->activeMoney.size(), 3u);
}

// The pool hands out its 200 pieces in turn, even one that still lies uncollected at a lounger:
// the lounger then keeps its stacks on the newest piece still lying there, or, with none left,
// for the next piece thrown there.
TEST_F(SeatTest, APieceTheMoneyPoolTakesBackLeavesItsStacksAtItsLounger) {
  Seat* other = nullptr;
  world.Build([&] {
    test::ClubKit::MakeSettings();
    test::ClubKit::MakePool();
    seat = Instantiate(LoungerPrefab({}))->GetComponent<Seat>();
    other = Instantiate(LoungerPrefab({}))->GetComponent<Seat>();
    other->transform().localPosition = {0.f, 0.f, 20.f};
  });
  world.Step();
  auto stacks = [](const Ref<GameObject>& piece) { return piece->GetComponent<MoneyPiece>()->stacks; };
  const Vector3 from = seat->transform().position();
  for (int i = 0; i < 3; ++i) seat->SetMoneyOnPosition(from);
  const std::vector<Ref<GameObject>> mine = seat->activeMoney;
  for (int i = 0; i < 197; ++i) other->SetMoneyOnPosition(from);

  // The second piece is picked up; the first is taken while it still lies there.
  EXPECT_EQ(MoneyPiece::Take(*mine[1]), 1);
  mine[1]->SetActive(false);
  other->SetMoneyOnPosition(from);
  EXPECT_EQ(other->activeMoney.back(), mine[0]);
  EXPECT_EQ(stacks(mine[0]), 1);
  ASSERT_EQ(seat->activeMoney.size(), 2u);
  EXPECT_EQ(stacks(mine[2]), 2);

  // The picked-up piece leaves nothing behind; the last one leaves its two stacks to the lounger.
  other->SetMoneyOnPosition(from);
  EXPECT_EQ(stacks(mine[2]), 2);
  other->SetMoneyOnPosition(from);
  EXPECT_TRUE(seat->activeMoney.empty());
  EXPECT_EQ(seat->keptStacks, 2);
  seat->SetMoneyOnPosition(from);
  EXPECT_EQ(stacks(seat->activeMoney.back()), 3);
  EXPECT_EQ(seat->keptStacks, 0);
}

TEST_F(SeatTest, MoneyNobodyCollectsKeepsEveryStackInAListNoLongerThanThePool) {
  BuildClub();
  for (int i = 0; i < 1000; ++i) seat->SetMoneyOnPosition(seat->transform().position());
  const size_t poolSize = ParticlePool::Instance->moneyPieces().size();
  EXPECT_EQ(seat->activeMoney.size(), poolSize);
  int stacks = seat->keptStacks;
  for (const Ref<GameObject>& piece : seat->activeMoney) stacks += piece->GetComponent<MoneyPiece>()->stacks;
  EXPECT_EQ(stacks, 1000);
}

}  // namespace
}  // namespace lido
