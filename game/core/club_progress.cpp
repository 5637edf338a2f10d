/*
 * Follows one beach's club frame by frame and turns what it sees into the figures that pay for
 * time away. Update waits for the loading screen to go, lets ComeBack pay once, then adds the
 * frame's time to the beach's entry and counts cleaned loungers. Each full minute goes into a
 * sliding window, from which EndMinute writes the helpers' rate to the entry; ComeBack reads that
 * rate at a later start.
 */
#include "game/core/club_progress.h"

#include <ctime>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/avatar/stackmanager.h"
#include "game/club/seats_manager.h"
#include "game/club/unlockable_object.h"
#include "game/core/away_earnings.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/core/progress_file.h"
#include "game/core/save_system.h"
#include "game/core/settings.h"
#include "game/guests/seat.h"
#include "game/progression/tutorial.h"
#include "game/util/particle_pool.h"

namespace lido {

namespace {
// The tutorial's last step.
constexpr int kTutorialDone = 7;
}  // namespace

double ClubProgress::clubSeconds() const {
  const ProgressFile::Beach* entry = ProgressFile::Current().Find(beach);
  return entry ? entry->clubSeconds : 0.0;
}

bool ClubProgress::TutorialFinished() const {
  const Tutorial* tutorial = player ? player->tutorial.get() : nullptr;
  // A tutorial that is switched off counts as finished whatever its step; without a player or a
  // tutorial the answer is no.
  return tutorial && (tutorial->currentTutorialStep >= kTutorialDone || !tutorial->enabled());
}

void ClubProgress::Update() {
  // The club is being restored behind the loading screen: nothing of it counts yet.
  if (loadingScreen && loadingScreen->activeInHierarchy()) return;
  if (!back_) {
    // Set before the call, so ComeBack runs once for this component even when it returns early
    // with nothing to pay.
    back_ = true;
    ComeBack();
  }
  if (awayPanel && awayPanel->activeSelf() && GameManager::Instance && !GameManager::Instance->gameOver())
    CloseAwayPanel();
  ProgressFile::Beach& entry = ProgressFile::Current().Open(beach);
  entry.clubSeconds += Time::deltaTime();
  // Both stamps are written only while they are empty, so the first moment stands and later frames
  // leave it alone.
  if (!entry.tutorialFinishedAt && TutorialFinished()) entry.tutorialFinishedAt = entry.clubSeconds;
  if (!entry.everythingUnlockedAt && seatsManager && seatsManager->EverythingBought())
    entry.everythingUnlockedAt = entry.clubSeconds;
  WatchSeats();
  minuteTimer_ += Time::deltaTime();
  if (minuteTimer_ >= 60.f) {
    // Subtracting keeps the overshoot: at 60.02 seconds the next minute starts with 0.02 already
    // counted.
    minuteTimer_ -= 60.f;
    EndMinute();
  }
}

// A lounger cleaned turns from cleaning to clean without a towel; who stood at it cleaned it.
void ClubProgress::WatchSeats() {
  if (!seatsManager) return;
  const std::vector<UnlockableObject*>& tags = seatsManager->allUnlockableSeats;
  // States are remembered by index, so the comparison relies on the list keeping its order. A seat
  // not seen before starts at -1 and has no earlier state to compare.
  seatStates_.resize(tags.size(), -1);
  for (size_t i = 0; i < tags.size(); ++i) {
    const Seat* seat = tags[i] ? tags[i]->seat.get() : nullptr;
    if (!seat) continue;
    const int state = static_cast<int>(seat->mCurrentState);
    if (seatStates_[i] == static_cast<int>(Seat::currentState::cleaning) &&
        state == static_cast<int>(Seat::currentState::cleanNoTowel)) {
      ++minute_.cleaned;
      // A lounger cleaned with no worker noted still counts in cleaned, which lowers the helpers'
      // share.
      if (seat->currentWorker && seat->currentWorker->isHelper) ++minute_.cleanedByHelpers;
    }
    seatStates_[i] = state;
  }
}

void ClubProgress::EndMinute() {
  const ParticlePool* pool = ParticlePool::Instance.get();
  const long long paid = pool && settings ? pool->moneyThrown() * settings->moneyStackCollectAmount : 0;
  // The pool gives a running total, so a minute's pay is the difference from the total before. The
  // first minute has none to subtract and just sets the starting point.
  if (paidBefore_ >= 0) minute_.paid = paid - paidBefore_;
  paidBefore_ = paid;
  minutes_.push_back(minute_);
  minute_ = Minute{};
  if (static_cast<int>(minutes_.size()) > kRateMinutes) minutes_.erase(minutes_.begin());
  Minute sum;
  for (const Minute& m : minutes_) {
    sum.paid += m.paid;
    sum.cleaned += m.cleaned;
    sum.cleanedByHelpers += m.cleanedByHelpers;
  }
  // Without a cleaned lounger there is no share to work out (it would divide by zero), so the rate
  // written earlier stays.
  if (sum.cleaned == 0) return;
  const double share = static_cast<double>(sum.cleanedByHelpers) / static_cast<double>(sum.cleaned);
  // With 1200 paid in ten minutes and 5 of 20 loungers cleaned by helpers, the rate is 1200 * 0.25
  // / 10 = 30 a minute. Early on it divides by the minutes held so far.
  ProgressFile::Current().Open(beach).helpersRate =
      static_cast<double>(sum.paid) * share / static_cast<double>(minutes_.size());
}

void ClubProgress::ComeBack() {
  const ProgressFile::Progress& progress = ProgressFile::Current();
  const ProgressFile::Beach* entry = progress.Find(beach);
  const int64_t now = clock ? clock() : static_cast<int64_t>(std::time(nullptr));
  const int helpers = settings ? settings->helperAmount : 0;
  const int64_t away = AwayEarnings::PaidSeconds(progress.savedAt, now);
  // The rate belongs to this beach, but the time of the last save is shared by the whole progress
  // file. A beach without an entry earns nothing.
  paidWhileAway_ = entry ? AwayEarnings::Money(entry->helpersRate, helpers, progress.savedAt, now) : 0;
  if (paidWhileAway_ <= 0) return;
  if (GameManager::Instance) {
    // The manager also refreshes the money label and fires OnCollectCoin; without one the sum goes
    // straight to the player.
    GameManager::Instance->OnCoinCollect(paidWhileAway_);
  } else if (player) {
    player->money += paidWhileAway_;
  }
  // Paid once: the next start measures its time away from here.
  ProgressFile::WriteCurrent(now);
  Log::Info("While away for " + SaveSystem::AgeWords(away) + ", the helpers earned " + std::to_string(paidWhileAway_));
  if (awayText) {
    // PaidSeconds stops at the cap, so nine hours away arrive here as exactly kMostSeconds and get
    // the longer wording.
    awayText->text = FillIn(away >= AwayEarnings::kMostSeconds ? Tr("Your helpers earned\n{0}\nin {1} (the most paid)")
                                                               : Tr("Your helpers earned\n{0}\nin {1}"),
                            {FormatCount(paidWhileAway_), SaveSystem::AgeText(away)});
  }
  if (awayPanel) awayPanel->SetActive(true);
}

void ClubProgress::CloseAwayPanel() {
  if (awayPanel) awayPanel->SetActive(false);
}

}  // namespace lido
