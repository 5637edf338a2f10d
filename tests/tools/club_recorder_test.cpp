#include <set>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/autoplay/autoplay_player.h"
#include "game/club/money_piece.h"
#include "game/club/move_to_corner.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/util/particle_pool.h"
#include "tests/support/beach_club.h"
#include "tests/support/busiest_club.h"
#include "tools/lido/club_recorder.h"

namespace lido {
namespace {

// The whole club bought and played by the autoplay player for six game minutes: guests pay
// faster than one player collects, so the money pool hands out pieces that still lie
// on the sand, and pieces come in while every money icon is on its way. Every payment is still
// accounted for: credited, or on the sand (or on an icon's way to the counter) at the end.
TEST(ClubRecorderMoney, WhatGuestsPaidIsEarnedOrStillOnTheSand) {
  ScopedDataFolder folder;
  LogCapture log;
  Random::InitState(11);
  Engine engine;
  ClubScene club = BuildClubScene(engine, test::BeachClub());
  test::BuyEverything(engine, club);
  Settings& settings = *club.settings;
  for (int i = 0; i < 4; ++i) settings.UpgradeHelperCleaningTime();
  for (int i = 0; i < 3; ++i) settings.UpgradeHelperCapacity();
  for (int i = 0; i < 15; ++i) settings.UpgradeWashingSpeed();
  for (int i = 0; i < 30; ++i) settings.UpgradeWashingCapacity();
  AutoplayPlayer bot(club, engine.input());
  RunStats stats;
  ClubRecorder recorder(club, stats);
  bool takenWhileLying = false;
  bool joinedAFlight = false;
  long long frames = 0;
  for (; frames < 6 * 60 * 60; ++frames) {
    bot.BeforeFrame();
    engine.Frame(1.f / 60.f);
    recorder.AfterFrame(engine.time().time);
    for (const Seat* seat : club.seats) {
      takenWhileLying = takenWhileLying || seat->keptStacks > 0;
      for (const Ref<GameObject>& piece : seat->activeMoney)
        takenWhileLying = takenWhileLying || piece->GetComponent<MoneyPiece>()->stacks > 1;
    }
    for (const MoveToCorner* icon : FindObjectsOfType<MoveToCorner>())
      joinedAFlight = joinedAFlight || icon->stacksCarried() > 1;
  }
  recorder.Finish(engine.time().time, frames, 0.0);
  EXPECT_TRUE(takenWhileLying);
  EXPECT_TRUE(joinedAFlight);
  EXPECT_GT(stats.moneyEarned, 0);
  EXPECT_GT(stats.moneyOnSand, 0);
  EXPECT_EQ(stats.moneyPaid + stats.moneyFound, stats.moneyEarned + stats.moneyOnSand + stats.moneyInFlight)
      << "paid " << stats.moneyPaid << ", found " << stats.moneyFound << ", earned " << stats.moneyEarned
      << ", on the sand " << stats.moneyOnSand << ", in flight " << stats.moneyInFlight;

  // A piece is listed by the lounger it was last thrown to, and by no other.
  std::set<const GameObject*> listed;
  for (const Seat* seat : club.seats) {
    for (const Ref<GameObject>& piece : seat->activeMoney) EXPECT_TRUE(listed.insert(piece.get()).second);
  }
  EXPECT_LE(listed.size(), ParticlePool::Instance->moneyPieces().size());
}

}  // namespace
}  // namespace lido
