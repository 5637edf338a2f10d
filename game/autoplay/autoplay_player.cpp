#include "game/autoplay/autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/nav/nav_graph.h"
#include "engine/ui/rect_transform.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/player.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/core/settings.h"
#include "game/progression/tutorial.h"
#include "game/progression/upgrade_button.h"
#include "game/progression/upgrade_ui.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "game/util/particle_pool.h"

namespace lido {
namespace {

// How far the finger drags from where it pressed: past the ring's edge, a full deflection.
constexpr float kDrag = 160.f;
// One helper for this many loungers keeps them served; with one for more than this many the
// club is short-handed.
constexpr int kLoungersPerHelper = 3;
constexpr int kLoungersPerShortHelper = 4;

// Loungers and the machine are solid: a worker serves them from a spot beside them, inside
// their volume. By a lounger that is the side where its money lies.
Vector3 BesideSeat(const Seat& seat) { return seat.transform().TransformPoint({-0.9f, 0.f, 0.f}); }
Vector3 BeforeMachine(const WashingMachine& machine) { return machine.transform().TransformPoint({0.f, 0.f, -1.2f}); }

float FlatDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

AutoplayPlayer::AutoplayPlayer(const ClubScene& club, InputState& input)
    : club_(club), finger_(input), route_(&NavGraph::Get(club.character->engine())) {
  shop_ = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
  upgrades_ = club.upgradeStand->GetComponentsInChildren<UpgradeButton>(true);
}

int AutoplayPlayer::TowelsOnTable() const {
  int onTable = 0;
  for (const GameObject* towel : club_.table->cleanTowels) onTable += Shown(towel) ? 1 : 0;
  return onTable;
}

bool AutoplayPlayer::TutorialDone() const {
  return !club_.tutorial || !club_.tutorial->enabled() || club_.tutorial->currentTutorialStep >= 7;
}

Vector3 AutoplayPlayer::here() const { return club_.character->transform().position(); }

void AutoplayPlayer::BeforeFrame() {
  ++framesSinceTap_;
  if (tapReleasePending_) {
    finger_.Release();
    tapReleasePending_ = false;
    return;
  }
  if (Shown(club_.pages.loadingScreen)) return;
  // The level is won: on to the next beach, once the page has been looked at.
  if (Shown(club_.pages.levelWinCanvas) && club_.pages.nextLevelButton) {
    errand_ = Errand::TapToPlay;
    if (++framesOnWinPage_ > 150 && framesSinceTap_ > 30)
      Tap(AutoplayFinger::ScreenCentre(*club_.pages.nextLevelButton->GetComponent<RectTransform>()));
    return;
  }
  if (Shown(club_.pages.awayPanel) && club_.pages.awayButton) {
    errand_ = Errand::TapToPlay;
    if (framesSinceTap_ > 30) Tap(AutoplayFinger::ScreenCentre(*club_.pages.awayButton->GetComponent<RectTransform>()));
    return;
  }
  if (Shown(club_.pages.tapToPlay)) {
    errand_ = Errand::TapToPlay;
    if (framesSinceTap_ > 10) Tap(AutoplayFinger::ScreenCentre(*club_.pages.tapToPlay->GetComponent<RectTransform>()));
    return;
  }
  if (ShopOpen()) {
    Shop();
    return;
  }
  Pursue(Choose());
}

bool AutoplayPlayer::ShopOpen() const { return shop_ && shop_->gameObject().activeInHierarchy(); }

int AutoplayPlayer::LoungersBought() const {
  int loungers = 0;
  for (const auto& group : club_.loungerTags) {
    for (const UnlockableObject* tag : group) loungers += tag->unlocked() ? 1 : 0;
  }
  return loungers;
}

bool AutoplayPlayer::HelperDue() const {
  const int helpers = club_.settings->helperAmount;
  return helpers < 20 && helpers * kLoungersPerHelper < LoungersBought();
}

const UpgradeButton* AutoplayPlayer::ShopChoice() const {
  // Helpers first while there are many loungers for each of them, then the laundry's
  // capacity, then speed.
  const int helpers = club_.settings->helperAmount;
  const int loungers = LoungersBought();
  auto wanted = [&](UpgradeType type) {
    switch (type) {
      case UpgradeType::extraHelper: return HelperDue();
      // Every lounger needs a towel of its own, and some more are on their way back in the
      // workers' arms and the machine.
      case UpgradeType::towels: return club_.settings->tableCapacity < 2 * loungers + 2;
      case UpgradeType::washingCapacity: return club_.settings->washingCapacity < 4 + helpers;
      case UpgradeType::helperStackAmount: return helpers > 0 && club_.settings->helperMaxStack < 2 + helpers / 3;
      default: return helpers >= 2;
    }
  };
  const UpgradeType order[] = {UpgradeType::extraHelper,       UpgradeType::towels,       UpgradeType::washingCapacity,
                               UpgradeType::helperStackAmount, UpgradeType::washingSpeed, UpgradeType::cleaningTime,
                               UpgradeType::helperCleaningTime};
  const UpgradeButton* first = nullptr;
  for (UpgradeType type : order) {
    if (!wanted(type)) continue;
    for (const UpgradeButton* b : upgrades_) {
      if (b->upgradeType != type) continue;
      // A row the tutorial has not switched on yet is not on sale.
      const bool panelShown = b->gameObject().transform().parent()->gameObject().activeInHierarchy();
      if (panelShown && !b->gameObject().activeInHierarchy()) continue;
      if (panelShown && b->button->interactable) return b;
      if (!first) first = b;
    }
  }
  return first;
}

void AutoplayPlayer::Shop() {
  errand_ = Errand::Shop;
  if (framesSinceTap_ < 12) return;  // a person looks before the next tap
  const UpgradeButton* choice = ShopChoice();
  const bool affordable = choice && choice->button->interactable && choice->gameObject().activeInHierarchy();
  const bool onItsTab = choice && choice->gameObject().transform().parent()->gameObject().activeInHierarchy();
  if (choice && !onItsTab) {
    // Its row sits on the other tab: tap that tab's header.
    const int tab = choice->upgradeType >= UpgradeType::helperCleaningTime ? 0 : 1;
    if (tab < static_cast<int>(shop_->header.size()) &&
        shop_->header[static_cast<size_t>(tab)]->gameObject().activeInHierarchy()) {
      Tap(AutoplayFinger::ScreenCentre(*shop_->header[static_cast<size_t>(tab)]->GetComponent<RectTransform>()));
      return;
    }
  }
  if (affordable && choice->price <= club_.player->money) {
    Tap(AutoplayFinger::ScreenCentre(*choice->GetComponent<RectTransform>()));
    return;
  }
  // Nothing more to buy now: remember the price and walk out below the menu.
  shopPriceSeen_ = choice ? choice->price : std::numeric_limits<int>::max();
  shopLeftAt_ = Time::timeAsDouble();
  const Vector3 away = (here() - club_.upgradeStand->transform().position()).normalized();
  Steer(away.sqrMagnitude() > 0.f ? away : Vector3{0.f, 0.f, -1.f});
}

// The goals in order of preference; each is looked for only when those before it found nothing.
AutoplayPlayer::Goal AutoplayPlayer::Choose() const {
  if (auto goal = CleaningGoal()) return *goal;
  if (auto goal = MachineGoal()) return *goal;
  // What it can afford it buys before the next round of towels: with solid loungers in the way,
  // the rounds take long enough to keep the money waiting otherwise.
  if (auto goal = BuyGoal(false)) return *goal;
  if (TutorialDone()) {
    // Once the tutorial has shown the round, money in hand goes on what it buys before the
    // chores: the club only grows with what is bought.
    if (auto goal = ShopGoal()) return *goal;
    if (auto goal = SeatGoal()) return *goal;
    if (auto goal = TableGoal()) return *goal;
    if (auto goal = MoneyGoal()) return *goal;
  } else {
    if (auto goal = SeatGoal()) return *goal;
    if (auto goal = TableGoal()) return *goal;
    if (auto goal = MoneyGoal()) return *goal;
    if (auto goal = ShopGoal()) return *goal;
  }
  if (auto goal = BuyGoal(true)) return *goal;
  if (auto goal = ArrowGoal()) return *goal;
  // Nothing to do: wait between the table and the loungers.
  return Goal{Errand::Wait, club_.table->gameObject().transform().position() + Vector3{3.f, 0.f, 4.f}, 1.5f};
}

std::optional<AutoplayPlayer::Goal> AutoplayPlayer::CleaningGoal() const {
  // A lounger is cleaned only while the worker stays in it: a careful player who has taken
  // a lounger's towel keeps still until the lounger is clean, wherever in its volume they stand.
  for (const Seat* seat : club_.seats) {
    if (!Shown(&seat->gameObject()) || seat->mCurrentState != Seat::currentState::cleaning) continue;
    if (seat->currentWorker.get() != club_.characterStack) continue;
    return Goal{Errand::DirtySeat, here(), 1.f, seat};
  }
  return std::nullopt;
}

std::optional<AutoplayPlayer::Goal> AutoplayPlayer::MachineGoal() const {
  const Stackmanager& stack = *club_.characterStack;
  machines_.assign(1, club_.washingMachine.get());
  for (const Ref<WashingMachine>& m : club_.extraWashingMachines) machines_.push_back(m.get());
  const WashingMachine* nearest = WashingMachine::NearestFor(machines_, here());
  const WashingMachine& machine = nearest ? *nearest : *club_.washingMachine;
  if (stack.amountDirtyTowels == 0 || machine.currentState != WashingMachine::CurrentState::free) return std::nullopt;
  bool dirtyLeft = false;
  for (const Seat* seat : club_.seats)
    dirtyLeft = dirtyLeft || (Shown(&seat->gameObject()) && seat->mCurrentState == Seat::currentState::dirty);
  const bool full = stack.stackAmount() >= stack.maxStack;
  // With the table empty the club waits for the towels in the player's arms.
  if (!full && dirtyLeft && TowelsOnTable() > 0) return std::nullopt;
  return Goal{Errand::Machine, BeforeMachine(machine), 0.6f};
}

std::optional<AutoplayPlayer::Goal> AutoplayPlayer::SeatGoal() const {
  const Stackmanager& stack = *club_.characterStack;
  const bool roomForDirty = stack.stackAmount() < stack.maxStack || stack.amountDirtyTowels == 0;
  const Seat* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  Errand errand = Errand::None;
  const Vector3 me = here();
  for (const Seat* seat : club_.seats) {
    if (!Shown(&seat->gameObject())) continue;
    const auto state = seat->mCurrentState;
    Errand e = Errand::None;
    if (state == Seat::currentState::dirty && roomForDirty) {
      e = Errand::DirtySeat;
    } else if (state == Seat::currentState::cleanNoTowel && stack.amountCleanTowels > 0) {
      e = Errand::LayTowel;
    }
    if (e == Errand::None) continue;
    const float d = FlatDistance(seat->gameObject().transform().position(), me);
    if (d < bestDistance) {
      bestDistance = d;
      best = seat;
      errand = e;
    }
  }
  if (!best) return std::nullopt;
  return Goal{errand, BesideSeat(*best), 0.5f, best};
}

std::optional<AutoplayPlayer::Goal> AutoplayPlayer::TableGoal() const {
  const Stackmanager& stack = *club_.characterStack;
  if (!club_.tableTag->unlocked() || stack.stackAmount() >= stack.maxStack) return std::nullopt;
  int waiting = 0;
  for (const Seat* seat : club_.seats) {
    if (Shown(&seat->gameObject()) && seat->mCurrentState == Seat::currentState::cleanNoTowel) ++waiting;
  }
  if (waiting <= stack.amountCleanTowels) return std::nullopt;
  if (TowelsOnTable() == 0) return std::nullopt;
  return Goal{Errand::Table, club_.table->gameObject().transform().position(), 0.8f};
}

std::optional<AutoplayPlayer::Goal> AutoplayPlayer::MoneyGoal() const {
  std::optional<Goal> best;
  float bestDistance = std::numeric_limits<float>::max();
  const Vector3 me = here();
  auto consider = [&](const GameObject* piece) {
    if (!Shown(piece)) return;
    const Vector3 p = piece->transform().position();
    const float d = FlatDistance(p, me);
    if (d < bestDistance) {
      bestDistance = d;
      best = Goal{Errand::Money, p, 1.2f};
    }
  };
  if (ParticlePool::Instance) {
    for (const GameObject* piece : ParticlePool::Instance->moneyPieces()) consider(piece);
  }
  for (const GameObject* pile : {club_.startingMoney.get(), club_.extraMoney.get()}) {
    if (!Shown(pile)) continue;
    for (const Transform* child : pile->transform().children()) consider(&child->gameObject());
  }
  return best;
}

std::optional<AutoplayPlayer::Goal> AutoplayPlayer::ShopGoal() const {
  if (!shop_ || !Shown(club_.upgradeStand.get())) return std::nullopt;
  if (club_.player->money < std::max(1, shopPriceSeen_) || Time::timeAsDouble() - shopLeftAt_ < 5.0)
    return std::nullopt;
  // The loungers of the first group come first: they are what the tutorial points at.
  for (const UnlockableObject* tag : club_.loungerTags.front()) {
    if (Shown(&tag->gameObject()) && !tag->unlocked()) return std::nullopt;
  }
  return Goal{Errand::Shop, club_.upgradeStand->transform().position(), 0.6f};
}

std::optional<AutoplayPlayer::Goal> AutoplayPlayer::BuyGoal(bool partial) const {
  const int money = club_.player->money;
  if (money <= 0) return std::nullopt;
  const UnlockableObject* best = nullptr;
  auto consider = [&](const UnlockableObject* tag, bool partial) {
    if (!Shown(&tag->gameObject()) || tag->unlocked()) return;
    if (tag->price > money && !partial) return;
    if (!best || tag->price < best->price) best = tag;
  };
  consider(club_.tableTag.get(), false);
  // New loungers earn nothing without hands to serve them: while the helpers are far behind,
  // the money is saved for the next one first.
  const int helpers = club_.settings->helperAmount;
  const bool shortHanded = TutorialDone() && HelperDue() && helpers * kLoungersPerShortHelper < LoungersBought();
  const int saved = shortHanded ? UpgradeButton::HelperPrice(helpers) : 0;
  for (const auto& group : club_.loungerTags) {
    for (const UnlockableObject* tag : group) {
      if (money - tag->price >= saved) consider(tag, false);
    }
  }
  // Zones keep what was paid on them, so the money can go there bit by bit once nothing else
  // is worth buying.
  for (const UnlockableObject* tag : club_.zoneTags) consider(tag, partial);
  // The next beach takes its price whole: it is walked to once the money is there.
  if (club_.nextBeachTag) consider(club_.nextBeachTag.get(), false);
  if (!best) return std::nullopt;
  return Goal{Errand::Buy, best->gameObject().transform().position(), 0.5f};
}

std::optional<AutoplayPlayer::Goal> AutoplayPlayer::ArrowGoal() const {
  if (!Shown(club_.arrow.get())) return std::nullopt;
  return Goal{Errand::Arrow, club_.arrow->transform().position(), 1.f};
}

void AutoplayPlayer::Pursue(const Goal& goal) {
  errand_ = goal.errand;
  const Vector3 me = here();
  const double now = Time::timeAsDouble();
  if (now < backOffUntil_) {
    // Step out of the lounger to walk into it again.
    Steer((me - backOffFrom_).normalized());
    return;
  }
  Vector3 way = goal.where - me;
  way.y = 0.f;
  if (way.magnitude() <= goal.reach) {
    // A lounger turns dirty under a worker who is already standing in it; it only gives its
    // towel to one walking in.
    if (goal.seat && goal.seat->mCurrentState == Seat::currentState::dirty) {
      if (arrivedAt_ < 0) arrivedAt_ = now;
      if (now - arrivedAt_ > 0.5) {
        backOffFrom_ = goal.where;
        backOffUntil_ = now + 0.7;
        arrivedAt_ = -1;
      }
    } else {
      arrivedAt_ = -1;
    }
    StandStill();
    lastCheckTime_ = Time::timeAsDouble();
    lastCheckPosition_ = me;
    return;
  }
  arrivedAt_ = -1;
  if (now - lastCheckTime_ > 1.0) {
    // Held the stick for a second and got nowhere: something is in the way.
    if (finger_.down() && FlatDistance(me, lastCheckPosition_) < 0.3f) {
      sidestepUntil_ = now + 0.6;
      sidestepSign_ = -sidestepSign_;
    }
    lastCheckTime_ = now;
    lastCheckPosition_ = me;
  }
  // Round the palms, the bar and the shower by the graph's corners, straight over open sand.
  Vector3 direction = route_.Toward(me, goal.where) - me;
  direction.y = 0.f;
  direction = direction.sqrMagnitude() > 1e-6f ? direction.normalized() : way.normalized();
  if (now < sidestepUntil_) {
    // Off the path for a moment: walk on from wherever the side-step ends.
    route_.Forget();
    direction = Vector3{-direction.z * sidestepSign_, 0.f, direction.x * sidestepSign_};
  }
  Steer(direction);
}

void AutoplayPlayer::Steer(Vector3 direction) {
  // The spots are laid out for a 1080 x 1920 screen and scaled to the one in use.
  const Vector2 screen = finger_.screenSize();
  if (!finger_.down()) {
    // The shop's window covers the middle of the screen; the stick is pressed below it.
    anchor_ = {screen.x * 0.5f, screen.y * (ShopOpen() ? 50.f : 700.f) / 1920.f};
    finger_.Press(anchor_);
    return;
  }
  finger_.MoveTo(anchor_ + Vector2{direction.x, direction.z} * (kDrag * screen.x / 1080.f));
}

void AutoplayPlayer::StandStill() { finger_.Release(); }

void AutoplayPlayer::Tap(Vector2 at) {
  finger_.Press(at);
  tapReleasePending_ = true;
  framesSinceTap_ = 0;
}

}  // namespace lido
