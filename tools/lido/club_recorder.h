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
  ClubRecorder(const ClubScene& club, RunStats& stats);
  ~ClubRecorder();
  ClubRecorder(const ClubRecorder&) = delete;
  ClubRecorder& operator=(const ClubRecorder&) = delete;

  // After every frame. Nothing is watched until the loading screen has gone: a saved club is
  // restored behind it, and what the save brings back was not bought in this run.
  void AfterFrame(double gameSeconds);
  // Once a game second, from the end of the loading screen on.
  void Sample(double gameSeconds);
  // The totals at the end of the run.
  void Finish(double gameSeconds, long long frames, double wallSeconds);

  int loungersUnlocked() const { return loungersUnlocked_; }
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
  void WatchLog();
  void CountSounds();

  const ClubScene& club_;
  RunStats& stats_;
  LogCapture log_;
  bool started_ = false;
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
