#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lido {

class Player;
class Seat;
class SeatsManager;
class Settings;

// Keeps the beach's entry of the progress file up to date while the club plays: its club time,
// when the tutorial was finished and everything was bought (in club time, so a resumed club
// keeps them), and the helpers-only rate: what guests paid over the last ten minutes, in the
// share of loungers the helpers cleaned. When the club comes back from the loading screen it
// pays what the helpers earned while the game was closed and says so on the away panel.
class ClubProgress : public Behaviour {
 public:
  static constexpr int kRateMinutes = 10;

  Ref<Player> player;
  Ref<SeatsManager> seatsManager;
  Ref<Settings> settings;
  GameObject* loadingScreen = nullptr;
  // The "while you were away" panel and its words; hidden until there is something to tell.
  GameObject* awayPanel = nullptr;
  Text* awayText = nullptr;
  int beach = 1;
  // The clock the time away is measured by, in seconds since 1970; the system's unless a test
  // sets one.
  std::function<int64_t()> clock;

  void Update() override;
  // Closes the away panel (its button, and the start of play).
  void CloseAwayPanel();

  // What the last come-back paid, for the runner and the tests.
  int paidWhileAway() const { return paidWhileAway_; }
  double clubSeconds() const;

 private:
  void ComeBack();
  void WatchSeats();
  void EndMinute();
  bool TutorialFinished() const;

  struct Minute {
    long long paid = 0;
    int cleanedByHelpers = 0;
    int cleaned = 0;
  };
  bool back_ = false;
  int paidWhileAway_ = 0;
  long long paidBefore_ = -1;
  float minuteTimer_ = 0.f;
  Minute minute_;
  std::vector<Minute> minutes_;
  std::vector<int> seatStates_;
};

}  // namespace lido
