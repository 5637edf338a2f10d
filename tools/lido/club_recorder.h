#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/engine_names.h"
#include "tools/lido/run_stats.h"

namespace lido {

struct ClubScene;

// Watches the club as a designer would from the side of the beach, and writes what happened
// into RunStats: money over time, what was bought when, guests served, how busy the helpers
// are. It only reads the game.
class ClubRecorder {
 public:
  // `runSeconds` is the run's time when this club began: a run that goes on to the next beach
  // records its club into the same stats, on the same clock.
  ClubRecorder(const ClubScene& club, RunStats& stats, double runSeconds = 0);
  ~ClubRecorder();
  ClubRecorder(const ClubRecorder&) = delete;
  ClubRecorder& operator=(const ClubRecorder&) = delete;

  // After every frame. Nothing is watched until the loading screen has gone: a saved club is
  // restored behind it, and what the save brings back was not bought in this run.
  void AfterFrame(double gameSeconds);
  // Once a game second, from the end of the loading screen on.
  void Sample(double gameSeconds);
  // The totals at the end of the run, or (not `last`) as the run leaves this beach for the next.
  void Finish(double gameSeconds, long long frames, double wallSeconds, bool last = true);

  int loungersUnlocked() const { return loungersUnlocked_; }
  // The beach's club time at the run's time t: what a resumed club had played before counts.
  double ClubSeconds(double t) const { return t + clubOffset_; }
  int loungersTotal() const { return stats_.loungersTotal; }
  // The loading screen has gone: the club, restored or fresh, is what the counts show.
  bool watching() const { return started_; }

 private:
  void OnCoin();
  bool Loading() const;
  void TakeStartValues();
  bool TutorialFinished() const;
  bool EverythingUnlocked() const;
  long long MoneyPaid() const;
  void CountMoneyLeft();
  void WatchUnlocks(double t);
  void WatchSeats(double t);
  void WatchSettings(double t);
  void WatchFirstHelper(double t);
  bool HelpersOnOffer() const;
  void WatchLog();
  void CountSounds();

  RunStats::Beach& beach() { return stats_.beaches.back(); }

  const ClubScene& club_;
  RunStats& stats_;
  double runSeconds_ = 0;
  double clubOffset_ = 0;
  // What the beaches before this one added to the money totals.
  long long paidBefore_ = 0;
  long long foundBefore_ = 0;
  long long leftBefore_ = 0;
  LogCapture log_;
  bool started_ = false;
  bool tutorialAtStart_ = false;
  bool everythingAtStart_ = false;
  double lastSeen_ = 0;
  long long lastMoney_ = 0;
  std::vector<bool> loungerBought_;
  std::vector<bool> zoneBought_;
  bool tableBought_ = false;
  std::vector<int> seatStates_;
  int loungersUnlocked_ = 0;
  int zonesUnlocked_ = 0;
  struct Values {
    int tableCapacity, washingCapacity, helperAmount, helperMaxStack;
    float washingTime, cleaningTime, helperCleaningTime;
  } values_{};
};

}  // namespace lido
