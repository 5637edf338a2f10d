#pragma once

#include <optional>
#include <vector>

#include "engine/core/vector3.h"
#include "game/engine_names.h"
#include "game/autoplay/autoplay_finger.h"
#include "game/autoplay/autoplay_route.h"

namespace engine {
class InputState;
class GameObject;
}  // namespace engine

namespace lido {

class Seat;
class UpgradeButton;
class UpgradeUI;
class WashingMachine;
struct ClubScene;

// Plays the club as a person would, with one finger: it taps the tap-to-play surface, steers
// with the floating joystick (press, drag, release), lifts the finger to pay on price tags and
// taps the shop's buttons. It looks at the beach as a player sees it (where things are, what a
// lounger shows, the prices on the tags, the money on the sand) but acts only through the
// input state, never by calling the game.
class AutoplayPlayer {
 public:
  AutoplayPlayer(const ClubScene& club, InputState& input);

  // Decides what the finger does in the coming frame.
  void BeforeFrame();
  // Lifts the finger for good: the player walks away from the game.
  void LetGo() { finger_.Release(); }

  // What the player is up to, for reports and tests.
  enum class Errand { None, TapToPlay, Machine, DirtySeat, LayTowel, Table, Money, Buy, Shop, Arrow, Wait };
  Errand errand() const { return errand_; }
  // The way it is walking now.
  const AutoplayRoute& route() const { return route_; }

 private:
  struct Goal {
    Errand errand = Errand::None;
    Vector3 where;
    float reach = 0.6f;  // close enough to stand still
    const Seat* seat = nullptr;
  };

  Goal Choose() const;
  std::optional<Goal> CleaningGoal() const;
  std::optional<Goal> MachineGoal() const;
  std::optional<Goal> SeatGoal() const;
  std::optional<Goal> TableGoal() const;
  std::optional<Goal> MoneyGoal() const;
  std::optional<Goal> BuyGoal(bool partial) const;
  std::optional<Goal> ShopGoal() const;
  // In the shop: the button to tap next, or none when nothing is worth buying now.
  const UpgradeButton* ShopChoice() const;
  bool ShopOpen() const;
  void Shop();
  std::optional<Goal> ArrowGoal() const;
  bool TutorialDone() const;
  int TowelsOnTable() const;
  int LoungersBought() const;
  bool HelperDue() const;
  Vector3 here() const;

  void Pursue(const Goal& goal);
  void Steer(Vector3 direction);
  void StandStill();
  void Tap(Vector2 at);

  const ClubScene& club_;
  AutoplayFinger finger_;
  Errand errand_ = Errand::None;
  UpgradeUI* shop_ = nullptr;
  std::vector<UpgradeButton*> upgrades_;
  // The cheapest price worth buying seen on the last visit; the next visit waits for it.
  int shopPriceSeen_ = 0;
  double shopLeftAt_ = -100.0;
  Vector2 anchor_{540.f, 700.f};
  bool tapReleasePending_ = false;
  int framesSinceTap_ = 1000;
  int framesOnWinPage_ = 0;
  AutoplayRoute route_;
  // Unsticking: when steering gets nowhere (something the graph does not know of), side-step
  // for a moment.
  Vector3 lastCheckPosition_;
  double lastCheckTime_ = 0.0;
  double sidestepUntil_ = -1.0;
  float sidestepSign_ = 1.f;
  // Walking out of a lounger that will not give its towel, to walk in again.
  double arrivedAt_ = -1.0;
  double backOffUntil_ = -1.0;
  Vector3 backOffFrom_;
  // Kept from call to call, so that choosing a machine allocates nothing.
  mutable std::vector<WashingMachine*> machines_;
};

}  // namespace lido
