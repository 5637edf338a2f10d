/*
 * Polls the club's state once per frame and turns differences from the last frame into sounds,
 * particles, haptics and floating texts. Start records the first values; each Watch method then
 * compares the live state with its stored copy, reacts, and stores the new value, so a change is
 * answered once.
 */
#include "game/presentation/club_feedback.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/particle_effect.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/haptics.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/coins_collect.h"
#include "game/club/unlockable_object.h"
#include "game/club/washing_machine.h"
#include "game/core/player.h"
#include "game/guests/seat.h"
#include "game/presentation/rising_scores_pool.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/tutorial.h"
#include "game/util/particle_pool.h"

namespace lido {

namespace {

using SeatState = Seat::currentState;

void PlayIfThere(const Ref<AudioSource>& source) {
  if (source) source->Play();
}

bool Washing(const WashingMachine* m) { return m && m->currentState == WashingMachine::CurrentState::washing; }

std::vector<bool> Bought(const std::vector<UnlockableObject*>& tags) {
  std::vector<bool> bought;
  for (const UnlockableObject* tag : tags) bought.push_back(tag && tag->unlocked());
  return bought;
}

}  // namespace

void ClubFeedback::Start() {
  // What the club looks like now is the starting point: a restored game makes no noise.
  if (stack) {
    clean_ = stack->amountCleanTowels;
    dirty_ = stack->amountDirtyTowels;
  }
  wasWashing_ = Washing(washingMachine);
  // A missing seat still gets an entry, -1, so that index i means the same seat in both lists.
  for (const Seat* seat : seats) seatStates_.push_back(seat ? static_cast<int>(seat->mCurrentState) : -1);
  tagBought_ = Bought(tags);
  zoneBought_ = Bought(zones);
  money_ = player ? player->money : 0;
}

void ClubFeedback::Update() {
  WatchStack();
  WatchMachine();
  WatchSeats();
  WatchTags();
  WatchMoney();
}

void ClubFeedback::WatchStack() {
  if (!stack) return;
  const int clean = stack->amountCleanTowels;
  const int dirty = stack->amountDirtyTowels;
  if (clean > clean_ || dirty > dirty_) PlayIfThere(pickUp);
  if (clean < clean_) PlayIfThere(laid);
  // Dirty towels leave the arms only into the machine, one per load step: the drum wobbles.
  if (dirty < dirty_ && SoundManager::Instance) SoundManager::Instance->PlayWobbleSound();
  // Stored whether or not a sound played; otherwise one towel would sound again every frame.
  clean_ = clean;
  dirty_ = dirty;
}

void ClubFeedback::WatchMachine() {
  const bool washingNow = Washing(washingMachine);
  if (washingNow != wasWashing_) {
    if (washingNow) {
      PlayIfThere(washing);
      if (water) water->Play();
    } else {
      if (washing) washing->Stop();
      PlayIfThere(washed);
      if (water) water->Stop();
      Haptics::Play(HapticType::Success);
    }
    wasWashing_ = washingNow;
  }
  if (washingNow && drum) {
    // The remainder keeps the angle within one turn, where floats stay precise: at 540 degrees a
    // second a 0.02 second frame adds 10.8, taking 355 to 5.8.
    drumAngle_ = std::fmod(drumAngle_ + drumSpeed * Time::deltaTime(), 360.f);
    drum->SetLocalEulerAngles({0.f, 180.f, drumAngle_});
  }
}

void ClubFeedback::WatchSeats() {
  bool madeReady = false;
  // The second bound skips seats added after Start, which have no stored state.
  for (size_t i = 0; i < seats.size() && i < seatStates_.size(); ++i) {
    if (!seats[i]) continue;
    const int now = static_cast<int>(seats[i]->mCurrentState);
    // A lounger is ready for the next guest once its towel is laid.
    if (now == static_cast<int>(SeatState::available) && seatStates_[i] != now &&
        seats[i]->gameObject().activeInHierarchy())
      madeReady = true;
    // Stored even for a hidden seat, so one that became available while hidden stays silent when
    // shown later.
    seatStates_[i] = now;
  }
  // Several loungers made ready in one frame share one sound.
  if (madeReady) PlayIfThere(ready);
}

void ClubFeedback::WatchTags() {
  for (size_t i = 0; i < tags.size() && i < tagBought_.size(); ++i) {
    const bool bought = tags[i] && tags[i]->unlocked();
    if (bought && !tagBought_[i]) {
      PlayIfThere(purchase);
      Burst(tags[i]->transform());
    }
    tagBought_[i] = bought;
  }
  bool opened = false;
  for (size_t i = 0; i < zones.size() && i < zoneBought_.size(); ++i) {
    const bool bought = zones[i] && zones[i]->unlocked();
    if (bought && !zoneBought_[i]) {
      // Zones and the tutorial's end share this flag, so several in one frame play a single
      // level-clear sound, while each zone still gets its own burst.
      opened = true;
      Burst(zones[i]->transform());
    }
    zoneBought_[i] = bought;
  }
  // The end of the tutorial is the club's first big moment, like a zone opening.
  const bool tutorialDone = tutorial && tutorial->currentTutorialStep >= 7;
  if (tutorialDone && !tutorialDone_) opened = true;
  tutorialDone_ = tutorialDone;
  if (opened && SoundManager::Instance) SoundManager::Instance->LevelClear();
}

void ClubFeedback::WatchMoney() {
  if (!player) return;
  const long long now = player->money;
  if (now > money_) {
    // Only the first gain of a group sets the time and the place; later gains add to the sum
    // without extending the window.
    if (gained_ == 0) {
      gainedSince_ = Time::time();
      if (coins) {
        gainedAt_ = coins->lastPickUp();
      } else if (stack) {
        gainedAt_ = stack->transform().position();
      }
    }
    gained_ += static_cast<int>(now - money_);
  }
  money_ = now;
  // Checked each frame, so the window closes even when no more money comes in. Spending is not
  // subtracted: 100 to 130 to 110 within the window shows +30.
  if (gained_ > 0 && Time::time() - gainedSince_ >= moneyWindow) {
    if (moneySpot) moneySpot->SetPosition(gainedAt_);
    if (floatingTexts) floatingTexts->Score(gained_);
    gained_ = 0;
  }
}

void ClubFeedback::Burst(const Transform& at) const {
  if (ParticlePool::Instance) ParticlePool::Instance->PlayParticle(at.position(), ParticlePool::Instance->finishPool);
}

}  // namespace lido
