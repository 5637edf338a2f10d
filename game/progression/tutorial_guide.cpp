#include "game/progression/tutorial_guide.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/platform/prefs.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/clean_towels_table.h"
#include "game/club/seats_manager.h"
#include "game/club/seats_zone.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/guests/seat.h"
#include "game/presentation/edge_pointer.h"
#include "game/presentation/clear_boxes.h"
#include "game/presentation/screen_boxes.h"
#include "game/progression/tutorial.h"

namespace lido {

namespace {

using SeatState = Seat::currentState;

constexpr int kLastTutorialStep = 7;
// How near the stand the character is when the shop's tabs are explained, in metres.
constexpr float kNearShop = 6.f;

bool OnOffer(const UnlockableObject* tag) {
  if (!tag || !tag->gameObject().activeInHierarchy() || tag->unlocked() || tag->price <= 0) return false;
  // A tag without a collider still counts as on offer; one whose collider is switched off does
  // not.
  return !tag->mCollider || tag->mCollider->enabled();
}

Transform* Of(const UnlockableObject* tag) { return tag ? &tag->transform() : nullptr; }

}  // namespace

bool TutorialGuide::tutorialRunning() const {
  return tutorial && tutorial->enabled() && tutorial->currentTutorialStep < kLastTutorialStep;
}

UnlockableObject* TutorialGuide::GroupTag(int k) const {
  if (!seatsManager || seatsManager->seatsZones.empty() || !seatsManager->seatsZones[0]) return nullptr;
  const auto& tags = seatsManager->seatsZones[0]->seats;
  return k >= 0 && k < static_cast<int>(tags.size()) ? tags[static_cast<size_t>(k)] : nullptr;
}

Transform* TutorialGuide::NearestMoney() const {
  if (!startingMoney || !startingMoney->activeInHierarchy()) return nullptr;
  Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Transform* piece : startingMoney->transform().children()) {
    if (!piece->gameObject().activeSelf()) continue;
    // Squared distances are enough for a comparison. Without a character each distance is 0, so
    // the first active piece wins, as later ones are not strictly nearer.
    const float d = character ? (piece->position() - character->position()).sqrMagnitude() : 0.f;
    if (d < best) {
      best = d;
      nearest = piece;
    }
  }
  return nearest;
}

WashingMachine* TutorialGuide::NearestMachine() const {
  if (moreWashingMachines.empty() || !character) return washingMachine;
  machines_.assign(1, washingMachine);
  machines_.insert(machines_.end(), moreWashingMachines.begin(), moreWashingMachines.end());
  WashingMachine* nearest = WashingMachine::NearestFor(machines_, character->position());
  return nearest ? nearest : washingMachine;
}

// The round of work that earns money: dirty towels to the machine, dirty loungers cleaned,
// clean towels fetched and laid.
TutorialGuide::Goal TutorialGuide::WorkGoal(std::string_view fallback) const {
  if (WashingMachine* machine = NearestMachine(); stack && stack->amountDirtyTowels > 0 && machine)
    return {Tr("Bring dirty towels to the washing machine"), &machine->transform()};
  const bool carryingClean = stack && stack->amountCleanTowels > 0;
  Seat* dirty = nullptr;
  Seat* bare = nullptr;
  for (Seat* seat : seats) {
    if (!seat || !seat->gameObject().activeInHierarchy()) continue;
    const SeatState s = seat->mCurrentState;
    if (!dirty && (s == SeatState::dirty || s == SeatState::cleaning)) dirty = seat;
    if (!bare && s == SeatState::cleanNoTowel) bare = seat;
  }
  if (dirty) return {Tr("Walk into the dirty lounger to clean it"), &dirty->transform()};
  if (bare && carryingClean) return {Tr("Lay a clean towel on the lounger"), &bare->transform()};
  if (bare && table) return {Tr("Take clean towels from the table"), &table->transform()};
  return {fallback, nullptr};
}

TutorialGuide::Goal TutorialGuide::NextOffer() const {
  if (!seatsManager || !player) return {};
  const UnlockableObject* cheapest = nullptr;
  auto consider = [&](const UnlockableObject* tag) {
    if (!OnOffer(tag) || tag->price > player->money) return;
    // The strict comparison keeps the earlier tag on equal prices: with 50 money and prices 60, 40
    // and 40, the first 40 is chosen. The table is considered first, then loungers, then zones.
    if (!cheapest || tag->price < cheapest->price) cheapest = tag;
  };
  consider(tableTag);
  for (const SeatsZone* zone : seatsManager->seatsZones) {
    if (!zone) continue;
    for (const UnlockableObject* tag : zone->seats) consider(tag);
  }
  for (const UnlockableObject* tag : seatsManager->unlockableZones) consider(tag);
  return {"", Of(cheapest)};
}

TutorialGuide::Goal TutorialGuide::TutorialGoal(int step) const {
  const bool carryingClean = stack && stack->amountCleanTowels > 0;
  const bool carryingDirty = stack && stack->amountDirtyTowels > 0;
  Seat* seat = tutorial->watchedSeat();
  switch (step) {
    case 0:
      if (Transform* money = NearestMoney(); money && player && tableTag && player->money < tableTag->price)
        return {Tr("Walk into the money to pick it up"), money};
      return {Tr("Stand on the price tag to buy the towel table"), Of(tableTag)};
    case 1: {
      UnlockableObject* first = GroupTag(0);
      if (first && !first->unlocked()) return {Tr("Stand on the price tag to buy a sun lounger"), Of(first)};
      if (!seat) return {};
      if (seat->mCurrentState == SeatState::cleanNoTowel) {
        if (carryingClean) return {Tr("Lay a clean towel on the lounger"), &seat->transform()};
        return {Tr("Take clean towels from the table"), table ? &table->transform() : nullptr};
      }
      return {Tr("A guest is coming: let them sunbathe"), &seat->transform()};
    }
    case 2:
      if (!seat) return {};
      if (seat->mCurrentState == SeatState::cleaning)
        return {Tr("Stay by the lounger until it is clean"), &seat->transform()};
      return {Tr("Walk into the dirty lounger to clean it"), &seat->transform()};
    case 3:
      if (!washingMachine) return {};
      if (carryingDirty) return {Tr("Bring dirty towels to the washing machine"), &washingMachine->transform()};
      if (washingMachine->currentState == WashingMachine::CurrentState::washing)
        return {Tr("The towels are washing..."), &washingMachine->transform()};
      if (tutorial->sawWashing())
        return {Tr("Take the clean towels from the table"), table ? &table->transform() : nullptr};
      return {Tr("Bring dirty towels to the washing machine"), &washingMachine->transform()};
    case 4: {
      UnlockableObject* second = GroupTag(1);
      // A dirty towel in the arms comes first: it goes to the machine before anything is bought.
      if (carryingDirty || (second && player && player->money < second->price))
        return WorkGoal(Tr("Serve guests to earn money"));
      return {Tr("Buy a second sun lounger"), Of(second)};
    }
    case 5:
      if (carryingDirty || shopVisited_ || !stand) return WorkGoal(Tr("Serve guests to earn money"));
      return {Tr("Walk to the shop stand to see its upgrades"), stand};
    default: {
      if (carryingDirty) return WorkGoal("");
      const Goal offer = NextOffer();
      if (offer.target) return {Tr("Buy more sun loungers"), offer.target};
      return WorkGoal(Tr("Serve guests to earn money for more loungers"));
    }
  }
}

bool TutorialGuide::panelOpen() const {
  for (const Ref<GameObject>& panel : panels) {
    if (panel && panel->activeInHierarchy()) return true;
  }
  return false;
}

const char* TutorialGuide::NoteKey(Note note) {
  switch (note) {
    case Note::Zone: return "guide zone";
    case Note::Helpers: return "guide helpers";
    case Note::Tabs: return "guide tabs";
    case Note::None: break;
  }
  return "";
}

TutorialGuide::Goal TutorialGuide::NoteGoal() const {
  switch (note_) {
    case Note::Zone: return {Tr("Big signs open new zones: more loungers, more guests"), Of(firstZone)};
    case Note::Helpers: return {Tr("Helpers are for hire at the shop: they clean and lay towels"), stand};
    case Note::Tabs: return {Tr("The shop has two tabs: Helpers to hire, Upgrades for the club"), stand};
    case Note::None: break;
  }
  return {};
}

TutorialGuide::Note TutorialGuide::DueNote() const {
  auto unseen = [](Note n) { return Prefs::GetInt(NoteKey(n), 0) == 0; };
  if (panelOpen()) return Note::None;
  // Dirty towels in the arms come first; the notes wait for a free moment.
  if (stack && stack->amountDirtyTowels > 0) return Note::None;
  const bool helpersOffered = helpersTab && helpersTab->activeSelf();
  if (helpersOffered && unseen(Note::Helpers)) return Note::Helpers;
  // The tabs are told on the way to the shop, before its window covers the hint line.
  const bool nearShop = stand && character && (stand->position() - character->position()).magnitude() < kNearShop;
  if (helpersOffered && nearShop && unseen(Note::Tabs)) return Note::Tabs;
  if (OnOffer(firstZone) && unseen(Note::Zone)) return Note::Zone;
  return Note::None;
}

void TutorialGuide::UpdateNotes() {
  if (note_ != Note::None) {
    // A window that opens ends the note: it would cover the hint line.
    const bool over = Time::time() >= noteUntil_ || panelOpen() || (note_ == Note::Zone && !OnOffer(firstZone));
    if (over) note_ = Note::None;
    return;
  }
  if (tutorialRunning()) return;
  const Note due = DueNote();
  if (due == Note::None) return;
  note_ = due;
  noteUntil_ = Time::time() + kNoteSeconds;
  Prefs::SetInt(NoteKey(due), 1);
  Prefs::Save();
}

TutorialGuide::Goal TutorialGuide::CurrentGoal() const {
  if (tutorialRunning()) return TutorialGoal(tutorial->currentTutorialStep);
  if (note_ != Note::None) return NoteGoal();
  // After the tutorial: the work in the arms first, then what the money buys, then the next
  // errand of the round; nothing when there is nothing to do.
  if (stack && stack->amountDirtyTowels > 0) return WorkGoal("");
  const Goal offer = NextOffer();
  if (offer.target) {
    const bool zone =
        seatsManager && std::any_of(seatsManager->unlockableZones.begin(), seatsManager->unlockableZones.end(),
                                    [&](const UnlockableObject* z) { return z && &z->transform() == offer.target; });
    return {zone ? Tr("Open the next zone: more loungers, more guests") : Tr("Stand on the price tag to buy it"),
            offer.target};
  }
  return WorkGoal("");
}

void TutorialGuide::Update() {
  if (shopMenu && shopMenu->activeInHierarchy() && tutorial && tutorial->currentTutorialStep >= 5) shopVisited_ = true;
  UpdateNotes();
  const Goal goal = CurrentGoal();
  goalTarget_ = goal.target;
  if (pointer) {
    if (goal.target) {
      pointer->SetGoal(goal.target->position());
    } else {
      pointer->ClearGoal();
    }
  }
  const bool hint = !goal.hint.empty() && !panelOpen();
  if (hintText && hint) hintText->text = goal.hint;
  if (hintPanel && hintPanel->activeSelf() != hint) hintPanel->SetActive(hint);
}

// After the camera has moved for this frame (it follows in its LateUpdate, and the guide is built
// after it): the strip is placed against where the labels are drawn, not where they were.
void TutorialGuide::LateUpdate() {
  PlaceArrow();
  if (!hintPanel || !hintPanel->activeSelf()) return;
  const bool wasAtBottom = atBottom_;
  PlaceHint();
  // The edge pointer placed itself against the line's old place earlier in this phase.
  if (pointer && atBottom_ != wasAtBottom) pointer->LateUpdate();
}

// The arrow shows the goal while the tutorial runs or a note points somewhere, and hides
// while the character is already there. After the tutorial it shows nothing on its own.
void TutorialGuide::PlaceArrow() {
  if (!arrow) return;
  Transform* target = tutorialRunning() || note_ != Note::None ? goalTarget_ : nullptr;
  if (target && character) {
    Vector3 away = target->position() - character->position();
    away.y = 0.f;
    // A little farther to show again than to hide: no flicker at the edge.
    const float d = away.magnitude();
    arrived_ = arrived_ ? d < arrowHideDistance * 1.2f : d < arrowHideDistance;
  }
  const bool show = target && !arrived_;
  if (show) arrow->transform().SetPosition(target->position() + arrowOffset);
  if (arrow->activeSelf() != show) arrow->SetActive(show);
}

bool TutorialGuide::CoversSomething() const {
  const std::optional<Rect> line = ScreenBoxes::Overlay(hintPanel->GetComponent<RectTransform>());
  if (!line) return false;
  return keepClear && (ScreenBoxes::CoversAny(*line, keepClear->Elements()) || ScreenBoxes::CoversAny(*line, keepClear->Labels()));
}

void TutorialGuide::PlaceHint() {
  auto* rect = hintPanel ? hintPanel->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  if (!placed_) {
    topAnchor_ = rect->anchorMin;
    topPosition_ = rect->anchoredPosition;
    placed_ = true;
  }
  auto put = [&](bool bottom) {
    rect->anchorMin = rect->anchorMax = bottom ? Vector2{topAnchor_.x, 0.f} : topAnchor_;
    rect->anchoredPosition = bottom ? Vector2{topPosition_.x, bottomPosition} : topPosition_;
    atBottom_ = bottom;
  };
  // Back to the top as soon as it is clear there; to the bottom only when that is clear.
  if (atBottom_) {
    put(false);
    if (!CoversSomething()) return;
    put(true);
    return;
  }
  if (!CoversSomething()) return;
  put(true);
  if (CoversSomething()) put(false);
}

}  // namespace lido
