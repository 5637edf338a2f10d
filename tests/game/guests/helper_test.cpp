/*
 * Checks where helpers decide to go and how HelperManager hires them. SmallClub builds a world
 * with a table, a washing machine and two loungers; Hire adds one helper, whose first decision
 * falls in the following step, so a test that wants to influence it prepares stack and seats
 * before stepping. The outcome is read from currentState and from the position of the target
 * marker. Later decisions are provoked with SwitchState or CurrentSeatCleaned, which act at once
 * without a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/nav/nav_graph.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/guests/helper.h"
#include "game/guests/helper_ai_path.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/helper_prefab.h"
#include "game/level/lounger_prefab.h"
#include "game/level/player_prefab.h"
#include "engine/nav/moving_obstacle.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using test::ClubKit;
using test::HeadlessWorld;
using HelperState = Helper::CurrentState;
using SeatState = Seat::currentState;

// The places lie far apart, so the marker's position alone tells which one a helper has chosen.
constexpr Vector3 kTable{0.f, 0.f, 10.f};
constexpr Vector3 kMachine{10.f, 0.f, 10.f};
constexpr Vector3 kSpawn{-8.f, 0.f, -8.f};

// A small club on open sand: the table, the machine, two loungers and the helper spawner.
// The helpers' decisions are read before they have walked anywhere.
struct SmallClub {
  explicit SmallClub(int helperMaxStack = 3) {
    Random::InitState(7);
    world.Build([&] { Create(helperMaxStack); });
    NavGraph& graph = NavGraph::Get(world.engine());
    graph.walkableAreas.push_back({{0.f, 0.f, 0.f}, {40.f, 0.f, 40.f}});
    // Has to follow the build and the added area, since the graph is made from what is registered
    // by then.
    graph.Scan();
  }

  // Declared first and so destroyed last; the members below only point into it.
  HeadlessWorld world;
  Settings* settings = nullptr;
  HelperManager* manager = nullptr;
  std::vector<Seat*> seats;

  // SpawnHelpers fills up to helperAmount, so raising it by one adds exactly one helper, found at
  // the back. This holds while the amount matched the helpers already there.
  Helper& Hire() {
    settings->helperAmount += 1;
    manager->SpawnHelpers();
    return *manager->helpers.back()->GetComponent<Helper>();
  }
  static Vector3 Marker(const Helper& h) { return h.target->transform().position(); }

 private:
  void Create(int helperMaxStack) {
    settings = &ClubKit::MakeSettings(1.f, 2.f);
    settings->helperMaxStack = helperMaxStack;
    ClubKit::MakePool();
    GameObject& table = GameObject::Create("Table");
    table.transform().localPosition = kTable;
    settings->table = &table.AddComponent<CleanTowelsTable>();
    settings->washingMachine = &ClubKit::MakeWashingMachine(settings->table.get(), kMachine);
    for (int i = 0; i < 2; ++i) {
      GameObject* lounger = LoungerPrefab()(nullptr);
      // Puts the loungers at x = -10 and x = -4.
      lounger->transform().localPosition = {-10.f + 6.f * static_cast<float>(i), 0.f, -15.f};
      seats.push_back(lounger->GetComponent<Seat>());
    }
    manager = &GameObject::Create("HelperManager").AddComponent<HelperManager>();
    manager->helper = HelperPrefab();
    GameObject& spawn = GameObject::Create("HelperSpawn");
    spawn.transform().localPosition = kSpawn;
    manager->helperSpawnPosition = &spawn;
    settings->helperManager = manager;
  }
};

// Holds nothing: the tests build their own SmallClub, because stack size and number of clubs
// differ.
class HelperTest : public ::testing::Test {};

// The loungers want clean towels from the start, but a helper with empty arms has none to lay, so
// it goes to the table first.
TEST_F(HelperTest, WithNothingToCarryAndNoDirtyLoungerItFetchesTowelsAtTheTable) {
  SmallClub club;
  club.world.Step();
  Helper& helper = club.Hire();
  // Read before the next step, while the helper has not moved.
  EXPECT_EQ(helper.transform().position(), kSpawn);
  club.world.Step();
  EXPECT_EQ(helper.currentState, HelperState::getTowel);
  const Vector3 marker = SmallClub::Marker(helper);
  // The marker lies 1.5 in front of the table, at z = 8.5, and up to 3 to either side of its
  // middle.
  EXPECT_NEAR(marker.z, kTable.z - 1.5f, 1e-4f);
  EXPECT_LE(std::abs(marker.x - kTable.x), 3.f);
}

TEST_F(HelperTest, ADirtyLoungerIsChosenWhileTheStackHasRoomEvenWhenFullOfCleanTowels) {
  const struct {
    const char* what;
    int clean, dirty, maxStack;
  } cases[] = {{"empty", 0, 0, 3}, {"some dirty", 0, 2, 3}, {"full of clean", 3, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SmallClub club(c.maxStack);
    club.world.Step();
    Helper& helper = club.Hire();
    // The stack is filled between hiring and the first step, so the first decision already sees
    // it.
    for (int i = 0; i < c.clean; ++i) helper.stackmanager->StackUp(helper.transform().position(), true, 1);
    ClubKit::GiveDirtyTowels(*helper.stackmanager, c.dirty);
    // No lounger waits for a clean towel, so even a full stack goes for the dirty one.
    club.seats[0]->ChangeState(SeatState::available);
    // The second lounger is the dirty one, so taking simply the first in the list would fail.
    club.seats[1]->ChangeState(SeatState::dirty);
    club.world.Step();
    EXPECT_EQ(helper.currentState, HelperState::goingToSeat);
    EXPECT_EQ(SmallClub::Marker(helper), club.seats[1]->transform().position());
  }
}

// With both kinds in the arms, clean towels go first as long as a lounger lacks one; only then are
// the dirty ones taken to the machine.
TEST_F(HelperTest, CleanTowelsGoToLoungersWithoutOneAndDirtyOnesToTheMachine) {
  SmallClub club;
  club.world.Step();
  Helper& helper = club.Hire();
  helper.stackmanager->StackUp(helper.transform().position(), true, 1);
  ClubKit::GiveDirtyTowels(*helper.stackmanager, 1);
  club.world.Step();
  EXPECT_EQ(helper.currentState, HelperState::goingToSeat) << "loungers start without a towel";

  for (Seat* seat : club.seats) seat->ChangeState(SeatState::available);
  // Searching decides within the call, so the new state can be read without a step.
  helper.SwitchState(HelperState::searching);
  EXPECT_EQ(helper.currentState, HelperState::wayToWash);
  // The goal is in front of the machine: (10, 0, 8.5).
  EXPECT_EQ(SmallClub::Marker(helper), (kMachine + Vector3{0.f, 0.f, -1.5f}));
}

TEST_F(HelperTest, AfterCleaningAStackFullOfDirtyTowelsGoesStraightToTheMachine) {
  {
    // The inner block ends this club before the second one is built, so two worlds are never alive
    // together.
    SmallClub club(2);
    club.world.Step();
    Helper& helper = club.Hire();
    club.world.Step();
    // Given after the first step, so the helper has already decided once; two dirty towels fill
    // its stack of 2.
    ClubKit::GiveDirtyTowels(*helper.stackmanager, 2);
    helper.SwitchState(HelperState::cleaning);
    helper.CurrentSeatCleaned();
    EXPECT_EQ(helper.currentState, HelperState::wayToWash);
    EXPECT_TRUE(club.world.log().Contains("Seat was cleaned..."));
  }
  SmallClub roomy(3);
  roomy.world.Step();
  Helper& other = roomy.Hire();
  roomy.world.Step();
  other.stackmanager->StackUp(other.transform().position(), true, 1);
  // One clean and one dirty towel take 2 of 3 places, so the full-stack rule does not apply.
  ClubKit::GiveDirtyTowels(*other.stackmanager, 1);
  other.SwitchState(HelperState::cleaning);
  other.CurrentSeatCleaned();
  EXPECT_EQ(other.currentState, HelperState::goingToSeat) << "room left: lays its clean towel next";
}

TEST_F(HelperTest, AnIdleHelperIsSentToTheTableByTheStuckCheck) {
  SmallClub club;
  club.world.Step();
  // Without this the clean towel would have a taker and the helper would not idle.
  for (Seat* seat : club.seats) seat->ChangeState(SeatState::available);
  Helper& helper = club.Hire();
  helper.stackmanager->StackUp(helper.transform().position(), true, 1);
  club.world.Step();
  EXPECT_EQ(helper.currentState, HelperState::searching) << "clean towel, nobody needs one: it idles";
  // Checks come every helperCleaningTime (2 s); the first compares with the origin, far away.
  club.world.StepSeconds(3.f);
  // After 3 s only the check at about 2 s has run. It measured from the origin to (-8, -8), some
  // 11.3 away, and so took the helper for moving.
  EXPECT_EQ(helper.currentState, HelperState::searching);
  club.world.StepSeconds(1.2f);
  // At about 4.2 s the second check has run too and found the helper where the first one left it.
  EXPECT_EQ(helper.currentState, HelperState::getTowel);
}

TEST_F(HelperTest, ANeverEndingCleaningIsCutShortByTheFallback) {
  SmallClub club;
  club.world.Step();
  Helper& helper = club.Hire();
  club.world.Step();
  helper.SwitchState(HelperState::cleaning);
  // Started by hand because the helper never arrived at a seat, and nothing here will report the
  // cleaning as done. The two waits, 1.5 s and 2.2 s in total, enclose the helper cleaning time of
  // 2 s.
  helper.StartRoutine(helper.WaitShortAfterTargetReached());
  club.world.StepSeconds(1.5f);
  EXPECT_EQ(helper.currentState, HelperState::cleaning);
  club.world.StepSeconds(0.7f);
  EXPECT_EQ(helper.currentState, HelperState::wayToWash);
}

// A restored club hires all of its helpers in one call: each gets its own spot, the first on
// the spawn point, so that they do not start in one heap.
TEST_F(HelperTest, HelpersHiredTogetherStandApartAroundTheSpawnPoint) {
  SmallClub club;
  club.world.Step();
  club.settings->helperAmount = 20;
  club.manager->SpawnHelpers();
  // Must hold before the loops below, which index up to 19.
  ASSERT_EQ(club.manager->helpers.size(), 20u);
  EXPECT_EQ(club.manager->helpers[0]->transform().position(), kSpawn);
  for (std::size_t a = 0; a < 20; ++a) {
    const Vector3 pa = club.manager->helpers[a]->transform().position();
    EXPECT_LT((pa - kSpawn).magnitude(), 5.f) << a << " strays from the spawn point";
    // Starting at a + 1 compares each pair once and never a helper with itself. The limit of 0.99
    // leaves room for rounding below a spacing of 1.
    for (std::size_t b = a + 1; b < 20; ++b) {
      EXPECT_GE((pa - club.manager->helpers[b]->transform().position()).magnitude(), 0.99f) << a << " and " << b;
    }
  }
}

TEST_F(HelperTest, AHelperWhoseWayCrossesTheStandingPlayerWalksRoundItAndArrives) {
  SmallClub club;
  club.world.Step();
  Helper& helper = club.Hire();
  club.world.Step();
  // Makes sure the marker read next is the one at the table.
  ASSERT_EQ(helper.currentState, HelperState::getTowel);
  // The player's character stands halfway along the helper's straight way to the table.
  const Vector3 goal = SmallClub::Marker(helper);
  const Vector3 middle = (helper.transform().position() + goal) * 0.5f;
  GameObject* player = club.world.Spawn(PlayerPrefab(nullptr, PlayerValues{}));
  player->transform().SetPosition(middle);
  const auto* obstacle = player->GetComponent<MovingObstacle>();
  // Stops the test here, because the obstacle's radius is read right below.
  ASSERT_NE(obstacle, nullptr) << "helpers would walk through the character";
  // The distance between the two centres at which their circles just meet.
  const float touch = helper.aIPath->radius + obstacle->radius;
  // Larger than any distance in the club, so the first measurement replaces it.
  float closest = 1e9f;
  const bool arrived = club.world.StepUntil(
      [&] {
        const Vector3 apart = helper.transform().position() - player->transform().position();
        // Measured on the ground; a difference in height must not pass for clearance.
        closest = std::min(closest, Vector3(apart.x, 0.f, apart.z).magnitude());
        return helper.aIPath->reachedEndOfPath();
      },
      60 * 15);
  EXPECT_TRUE(arrived);
  EXPECT_GE(closest, touch);
  // Arriving means coming within endReachedDistance of the marker, not standing on it; 0.05 is
  // slack.
  EXPECT_LT(Vector3::Distance(helper.transform().position(), goal), helper.aIPath->endReachedDistance + 0.05f);
}

TEST_F(HelperTest, TheManagerTopsTheHelpersUpToTheAmountAndNeverRemovesOne) {
  SmallClub club;
  club.world.Step();
  club.settings->helperAmount = 2;
  club.manager->SpawnHelpers();
  EXPECT_EQ(club.manager->helpers.size(), 2u);
  club.settings->helperAmount = 3;
  club.manager->SpawnHelpers();
  // The second call finds the amount already met and must add nobody.
  club.manager->SpawnHelpers();
  ASSERT_EQ(club.manager->helpers.size(), 3u);
  // The first helper has not moved off the spawn point, yet the third is put there as well: places
  // are dealt out anew in each call, not over all helpers hired so far.
  EXPECT_EQ(club.manager->helpers[2]->transform().position(), kSpawn);
  EXPECT_TRUE(club.manager->helpers[2]->activeSelf());
  club.settings->helperAmount = 1;
  club.manager->SpawnHelpers();
  EXPECT_EQ(club.manager->helpers.size(), 3u);
}

}  // namespace
}  // namespace lido
