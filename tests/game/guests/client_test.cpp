/*
 * Follows single guests through a headless club: searching, wandering, taking a lounger, paying
 * and going home. BuildClub places the scene, scans the navigation graph and takes one step; Send
 * then activates the guest at the head of the pool, and the tests watch its state, its target
 * marker and the seats. No lounger is available after the build, so each test opens those it
 * needs. Some tests let the guest walk, others call OccupySeat or ReachedEndOfPath directly to
 * leave the walk out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/nav/nav_graph.h"
#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "game/guests/client.h"
#include "game/guests/client_manager.h"
#include "game/guests/seat.h"
#include "game/level/guest_prefab.h"
#include "game/level/lounger_prefab.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using SeatState = Seat::currentState;
using GuestState = Client::CurrentState;

// Two loungers at the back, wander points left and right, entrance and exit at the front.
// The spawner's own waves are held back; the tests send guests themselves.
class ClientTest : public ::testing::Test {
 protected:
  test::HeadlessWorld world;
  ClientManager* spawner = nullptr;
  // In building order: seats[0] stands at x = -4, seats[1] at x = 4.
  std::vector<Seat*> seats;
  static constexpr Vector3 kLeft{-8.f, 0.f, 2.f};
  static constexpr Vector3 kRight{8.f, 0.f, 2.f};

  void BuildClub() {
    Random::InitState(11);
    world.Build([&] {
      NavGraph::Get(world.engine()).walkableAreas.push_back({{0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}});
      test::ClubKit::MakeSettings();
      test::ClubKit::MakePool();
      for (const float x : {-4.f, 4.f}) {
        GameObject* lounger = Instantiate(LoungerPrefab());
        lounger->transform().localPosition = {x, 0.f, 6.f};
        seats.push_back(lounger->GetComponent<Seat>());
      }
      spawner = &GameObject::Create("Guests").AddComponent<ClientManager>();
      spawner->clientsPrefabs = {GuestPrefab(GuestLookA()), GuestPrefab(GuestLookB())};
      spawner->poolSize = 2;
      // The number of searching guests cannot fall below zero, so it is above this limit at all
      // times and no wave starts.
      spawner->maxStressClients = -1000;
      spawner->startPosition = &Point({0.f, 0.f, -10.f});
      spawner->goHomePosition = &Point({0.f, 0.f, -14.f});
      spawner->noSeatsTargets = {&Point(kLeft), &Point(kRight)};
    });
    // The scan needs the walkable area registered above, and comes before the first step so that
    // guests find a finished graph.
    NavGraph::Get(world.engine()).Scan();
    world.Step();
  }
  static GameObject& Point(Vector3 at) {
    GameObject& point = GameObject::Create("Point");
    point.transform().localPosition = at;
    return point;
  }
  Client& Send() {
    // Refers to the guest itself, not to its place in the pool, so it stays good when the spawn
    // reorders the pool.
    Client& guest = *spawner->clientsPool.front();
    spawner->SpawnOneClient();
    return guest;
  }
  static Vector3 Marker(const Client& guest) { return guest.targetTransform->transform().position(); }
  // The wander points share z = 2 and lie at x = -8 and 8; a marker may be anywhere on the line
  // between them, not just at its ends.
  static bool OnWanderLine(Vector3 p) { return std::abs(p.z - 2.f) < 1e-3f && std::abs(p.x) <= 8.f; }
};

struct NoSeatCase {
  const char* name;
  bool seatFreesUp;
};

class NoFreeLoungerTest : public ClientTest, public ::testing::WithParamInterface<NoSeatCase> {};

// The first failed search counts 1 and sends the guest wandering. Arriving there starts the second
// search: it either finds the lounger that opened meanwhile or sends the guest home.
TEST_P(NoFreeLoungerTest, GuestWandersThenGoesHomeOrToTheLoungerThatFreedUp) {
  BuildClub();
  Client& guest = Send();
  world.Step(2);
  EXPECT_EQ(guest.mCurrentState, GuestState::Searching);
  EXPECT_EQ(guest.searchCounter, 1);
  EXPECT_TRUE(OnWanderLine(Marker(guest))) << Marker(guest).x << ", " << Marker(guest).z;
  // Opened while the guest is already on its way to the wander point, so only the next search can
  // find it.
  if (GetParam().seatFreesUp) seats[1]->ChangeState(SeatState::available);

  // Either sign ends the wait, since the two cases need not show the second search in the same
  // way. The limit of 1200 steps is 20 s.
  ASSERT_TRUE(world.StepUntil([&] { return guest.searchCounter == 2 || guest.mCurrentState != GuestState::Searching; },
                              60 * 20));
  if (GetParam().seatFreesUp) {
    EXPECT_EQ(guest.mTarget.get(), seats[1]);
    ASSERT_TRUE(world.StepUntil([&] { return seats[1]->mCurrentState == SeatState::occupied; }, 60 * 20));
    EXPECT_EQ(guest.mCurrentState, GuestState::Chilling);
    return;
  }
  EXPECT_EQ(guest.mCurrentState, GuestState::Leaving);
  ASSERT_TRUE(world.StepUntil([&] { return !guest.gameObject().activeSelf(); }, 60 * 20));
  // Going inactive clears the counter, so the pooled guest starts its next visit with a full set
  // of searches.
  EXPECT_EQ(guest.searchCounter, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoFreeLoungerTest,
                         ::testing::Values(NoSeatCase{"NothingFrees", false}, NoSeatCase{"LoungerFreesUp", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientTest, ArrivalRightAfterActivationSendsTheGuestWandering) {
  BuildClub();
  seats[0]->ChangeState(SeatState::available);
  Client& guest = Send();
  world.Step(2);
  ASSERT_EQ(guest.mTarget.get(), seats[0]);
  // Reported by hand two steps after activation, when the guest cannot have walked to the lounger
  // yet. Such an early arrival must not seat it, even though its target is still available.
  guest.ReachedEndOfPath();
  EXPECT_TRUE(OnWanderLine(Marker(guest)));
  EXPECT_EQ(guest.mCurrentState, GuestState::Searching);
}

TEST_F(ClientTest, TargetTakenFirstMakesTheGuestChooseAnother) {
  BuildClub();
  seats[0]->ChangeState(SeatState::available);
  Client& guest = Send();
  world.Step(2);
  ASSERT_EQ(guest.mTarget.get(), seats[0]);
  // Changes the state only: no guest is attached to this seat.
  seats[0]->ChangeState(SeatState::occupied);  // somebody else got there first
  seats[1]->ChangeState(SeatState::available);
  ASSERT_TRUE(world.StepUntil([&] { return seats[1]->mCurrentState == SeatState::occupied; }, 60 * 30));
  EXPECT_EQ(guest.currentSeat.get(), seats[1]);
  // The guest that turned away must leave the other's seat as it was.
  EXPECT_EQ(seats[0]->mCurrentState, SeatState::occupied);
}

struct AcceptCase {
  GuestState state;
  bool wasChilling;
  bool accepted;
};

// The lounger turns down just one combination: a guest that is leaving and has already chilled.
class AcceptTest : public ClientTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(AcceptTest, LoungerTakesOnlyGuestsThatHaveNotChilledUnlessStillSearching) {
  const AcceptCase c = GetParam();
  BuildClub();
  Client& guest = Send();
  world.Step(2);
  // Opened after the guest's first search, so it has not picked this seat. State and flag are then
  // overwritten and the seat is offered directly, which makes the outcome depend on those two
  // values.
  seats[0]->ChangeState(SeatState::available);
  guest.mCurrentState = c.state;
  guest.mWasChilling = c.wasChilling;
  seats[0]->OccupySeat(guest);
  // Seat and guest must agree: a refusal may not leave one of them changed.
  EXPECT_EQ(seats[0]->mCurrentState == SeatState::occupied, c.accepted);
  EXPECT_EQ(guest.mCurrentState == GuestState::Chilling, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, AcceptTest,
                         ::testing::Values(AcceptCase{GuestState::Searching, false, true},
                                           AcceptCase{GuestState::Searching, true, true},
                                           AcceptCase{GuestState::Leaving, false, true},
                                           AcceptCase{GuestState::Leaving, true, false}));

TEST_F(ClientTest, PaymentBelowOneMoneyStackThrowsNothingButLeavesTheLoungerDirty) {
  BuildClub();
  // Equal bounds take the chance out of the amount. A piece stands for 5 money, and 4 / 5 gives 0
  // pieces.
  Settings::Instance->minClientMoney = Settings::Instance->maxClientMoney = 4;
  // With no time to stay, the visit is over within the three steps below.
  Settings::Instance->minClientTime = Settings::Instance->maxClientTime = 0.f;
  Client& guest = Send();
  world.Step(2);
  seats[0]->ChangeState(SeatState::available);
  seats[0]->OccupySeat(guest);
  world.Step(3);
  EXPECT_EQ(seats[0]->mCurrentState, SeatState::dirty);
  EXPECT_TRUE(seats[0]->activeMoney.empty());
  EXPECT_EQ(seats[0]->clientTimerImage->fillAmount, 0.f);
}

TEST_F(ClientTest, StayOfFiveSecondsFillsTheRingButNeverToOne) {
  BuildClub();
  Settings::Instance->minClientTime = Settings::Instance->maxClientTime = 5.f;
  Client& guest = Send();
  world.Step(2);
  seats[0]->ChangeState(SeatState::available);
  seats[0]->OccupySeat(guest);
  // The peak is kept from step to step because the ring is empty again once the guest has gone.
  float highest = 0.f;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        highest = std::max(highest, seats[0]->clientTimerImage->fillAmount);
        return seats[0]->mCurrentState == SeatState::dirty;
      },
      60 * 6));
  // One step is 1/300 of a 5 s stay at 60 steps a second, so the last value before the end is
  // about 0.997.
  EXPECT_GT(highest, 0.99f);
  EXPECT_LT(highest, 1.f);
  // 10 money over stacks of 5: two pieces.
  EXPECT_EQ(seats[0]->activeMoney.size(), 2u);
}

}  // namespace
}  // namespace lido
