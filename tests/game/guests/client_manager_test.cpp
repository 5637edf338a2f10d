/*
 * Checks how ClientManager sends guests into a headless club: how many make up a wave, how far
 * apart they come, and which pooled guest is taken next. BuildClub sets up loungers, spawner and
 * entrance, and then opens the seats; after that a test either steps the world and watches pooled
 * guests become active, or calls SpawnOneClient itself. The club sits behind a pointer so that one
 * test can go through several worlds, and BuildClub has to follow every Restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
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

// The club's guest that does not walk: enough for counting who is sent, nothing moves.
Template StandingGuest(const char* name) {
  GuestLook look;
  look.name = name;
  look.speed = 0.f;
  return GuestPrefab(look);
}

class ClientManagerTest : public ::testing::Test {
 protected:
  std::unique_ptr<test::HeadlessWorld> club = std::make_unique<test::HeadlessWorld>();
  // Belongs to the current world: after Restart it dangles until BuildClub sets it again.
  ClientManager* spawner = nullptr;

  // A fresh club, for runs over several seeds.
  void Restart() {
    // The old world is destroyed before the new one is constructed; assigning alone would have
    // both alive at once.
    club.reset();
    club = std::make_unique<test::HeadlessWorld>();
  }

  void BuildClub(int freeSeats, int searching, int maxStress, int maxExtra, int poolSize = 20,
                 std::vector<Template> templates = {StandingGuest("Guest")}) {
    club->Build([&] {
      test::ClubKit::MakeSettings();
      for (int i = 0; i < freeSeats; ++i) {
        LoungerPrefab()(nullptr)->name = "Lounger" + std::to_string(i);
      }
      GameObject& spawnerObject = GameObject::Create("Guests");
      spawner = &spawnerObject.AddComponent<ClientManager>();
      spawner->clientsPrefabs = std::move(templates);
      spawner->poolSize = poolSize;
      spawner->maxStressClients = maxStress;
      spawner->maxRandomExtraClients = maxExtra;
      GameObject& entrance = GameObject::Create("Entrance");
      entrance.transform().localPosition = {0.f, 0.f, -10.f};
      // Start, home and wander target are one object, so a freshly sent guest is expected at
      // exactly (0, 0, -10).
      spawner->startPosition = &entrance;
      spawner->goHomePosition = &entrance;
      spawner->noSeatsTargets = {&entrance};
      // Guests already looking for a lounger: built outside the spawner's pool.
      for (int i = 0; i < searching; ++i) Instantiate(StandingGuest("Earlier"))->SetActive(true);
    });
    // Enabling a seat resets it to cleanNoTowel, so the seats are opened only after the build.
    for (Seat* seat : FindObjectsOfType<Seat>()) seat->ChangeState(Seat::currentState::available);
  }
  // Looks at the spawner's pool only; the "Earlier" guests made by BuildClub are active too but
  // not counted.
  int ActivePooled() const {
    int active = 0;
    for (const auto& guest : spawner->clientsPool) active += guest->gameObject().activeSelf() ? 1 : 0;
    return active;
  }
  // Guests of the first wave: spawns come at most 3 s apart, the next check at least 4 s later.
  int FirstWave() {
    // The clock restarts with each guest sent. A quiet 3.5 s is longer than the widest gap inside
    // a wave and shorter than the wait for the next check, so it marks the end. If nobody comes,
    // the result is 0.
    double lastSpawn = club->engine().time().time;
    int sent = 0;
    while (club->engine().time().time - lastSpawn < 3.5) {
      club->Step();
      if (ActivePooled() != sent) {
        sent = ActivePooled();
        lastSpawn = club->engine().time().time;
      }
    }
    return sent;
  }
};

struct WaveCase {
  int freeSeats, searching, maxStress, maxExtra;
  // Both bounds are inclusive.
  int fewest, most;
};

class WaveTest : public ClientManagerTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveTest, WaveFillsFreeLoungersPlusARandomExtra) {
  const WaveCase c = GetParam();
  // The bounds must hold for each seed; that every value between them turns up is not checked.
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Random::InitState(seed);
    Restart();
    BuildClub(c.freeSeats, c.searching, c.maxStress, c.maxExtra);
    const int wave = FirstWave();
    EXPECT_GE(wave, c.fewest) << "seed " << seed;
    EXPECT_LE(wave, c.most) << "seed " << seed;
  }
}

// With 4 free and 1 searching, 3 guests are due; maxExtra 3 is exclusive and adds 0 to 2, giving 3
// to 5. In the second row 5 searching guests exceed the limit of 3, so even the extra is dropped.
INSTANTIATE_TEST_SUITE_P(Waves, WaveTest,
                         ::testing::Values(WaveCase{4, 1, 3, 3, 3, 5},   // 3 free plus 0..2
                                           WaveCase{0, 5, 3, 4, 0, 0},   // too many searching: no wave
                                           WaveCase{0, 2, 3, 4, 0, 3},   // only the random extra
                                           WaveCase{3, 1, 3, 0, 2, 2}),  // no extra: just the free ones
                         [](const auto& info) {
                           const WaveCase& c = info.param;
                           // Gives names such as Free4Searching1Extra3. maxStress is left out
                           // because it is 3 in every row; a row differing only there would need
                           // it, as test names must be unique.
                           return "Free" + std::to_string(c.freeSeats) + "Searching" + std::to_string(c.searching) +
                                  "Extra" + std::to_string(c.maxExtra);
                         });

TEST_F(ClientManagerTest, WaveSpawnsAreOneToThreeSecondsApart) {
  Random::InitState(3);
  // Four free loungers, nobody searching and no extra make a wave of exactly four.
  BuildClub(4, 0, 3, 0);
  std::vector<double> times;
  int sent = 0;
  club->StepUntil(
      [&] {
        if (ActivePooled() != sent) {
          sent = ActivePooled();
          times.push_back(club->engine().time().time);
        }
        return sent == 4;
      },
      60 * 15);
  // Also catches a timeout, or two guests appearing within one step, which would record a single
  // time for both.
  ASSERT_EQ(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 1.0 - 1e-3);
    // A spawn can only show on a step, so the upper bound allows two steps of 1/60 s.
    EXPECT_LE(times[i] - times[i - 1], 3.0 + 2.0 / 60.0);
  }
}

TEST_F(ClientManagerTest, PoolTakesTemplatesInOrderAndPlacesGuestsAtTheEntrance) {
  // The negative stress limit keeps the spawner from sending waves itself. poolSize counts per
  // template: 2 of each make four guests, in the order A, A, B, B.
  BuildClub(0, 0, -1000, 0, 2, {StandingGuest("A"), StandingGuest("B")});
  ASSERT_EQ(spawner->clientsPool.size(), 4u);
  for (const auto& guest : spawner->clientsPool) EXPECT_FALSE(guest->gameObject().activeSelf());
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    // Read before the call, because SpawnOneClient moves the pool on and front() is then another
    // guest.
    Client* next = spawner->clientsPool.front().get();
    spawner->SpawnOneClient();
    names.push_back(next->gameObject().name);
    EXPECT_TRUE(next->gameObject().activeSelf());
    EXPECT_EQ(next->transform().position(), (Vector3{0.f, 0.f, -10.f}));
    EXPECT_EQ(next->mCurrentState, Client::CurrentState::Searching);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A", "B"}));
}

// Busy guests at the head are skipped until poolSize of them were met in a row; then the busy
// head is sent again as it is, without a new start.
TEST_F(ClientManagerTest, BusyHeadIsTakenAnywayAfterPoolSizeSkips) {
  BuildClub(0, 0, -1000, 0, 3);
  for (int i = 0; i < 3; ++i) spawner->SpawnOneClient();
  club->Step(3);
  // Three spawns take the pool of three once round, so this guest is the head again at the third
  // call below.
  Client* last = spawner->clientsPool.back().get();
  last->transform().localPosition = {5.f, 0.f, 5.f};
  last->mCurrentState = Client::CurrentState::Chilling;
  const float activatedAt = last->activationTime;
  // Lets time pass, so that a renewed activation would show as a different activationTime.
  club->Step(30);

  spawner->SpawnOneClient();
  spawner->SpawnOneClient();
  EXPECT_EQ(spawner->poolCounter, 2);
  EXPECT_EQ(last->mCurrentState, Client::CurrentState::Chilling);
  spawner->SpawnOneClient();
  EXPECT_EQ(spawner->poolCounter, 0);
  EXPECT_EQ(last->mCurrentState, Client::CurrentState::Searching);
  EXPECT_EQ(last->transform().position(), (Vector3{0.f, 0.f, -10.f}));
  EXPECT_EQ(last->activationTime, activatedAt);
  EXPECT_EQ(ActivePooled(), 3);
}

}  // namespace
}  // namespace lido
