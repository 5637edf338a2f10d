#include "game/core/player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/club/seats_manager.h"
#include "game/club/seats_zone.h"
#include "game/club/unlockable_object.h"
#include "game/core/player_data.h"
#include "game/core/player_data_limits.h"
#include "game/core/save_system.h"
#include "game/core/settings.h"
#include "game/progression/tutorial.h"

namespace lido {

namespace {
constexpr int kRestoreAfterFrames = 3;
constexpr float kLoadingStep = 0.2f;
}  // namespace

int Player::seatsWithTowels() const {
  if (!seatsState) return 0;
  return static_cast<int>(
      std::count_if(seatsState->begin(), seatsState->end(), [](int state) { return state == 0 || state == 1; }));
}

bool Player::SavePlayer() {
  if (!saveBlocked_.empty()) {
    Log::Warning("Not saved: " + saveBlocked_);
    return false;
  }
  if (Wired(seatsManager, *this, "seatsManager")) seatsManager->SetUnlockedSeats();
  if (Wired(tutorial, *this, "tutorial")) tutorialStep = tutorial->currentTutorialStep;
  lastSaveFailed_ = !SaveSystem::SavePlayer(this, settings.get(), seatsManager.get());
  // This save is newer than any still in the background, and its outcome is known.
  pendingSave_ = 0;
  return !lastSaveFailed_;
}

bool Player::SavePlayerInBackground() {
  if (!saveBlocked_.empty()) {
    Log::Warning("Not saved: " + saveBlocked_);
    return false;
  }
  if (Wired(seatsManager, *this, "seatsManager")) seatsManager->SetUnlockedSeats();
  if (Wired(tutorial, *this, "tutorial")) tutorialStep = tutorial->currentTutorialStep;
  const uint64_t ticket = SaveSystem::SavePlayerInBackground(this, settings.get(), seatsManager.get());
  if (ticket == 0) {
    lastSaveFailed_ = true;
    return false;
  }
  pendingSave_ = ticket;
  return true;
}

void Player::TakeFinishedSave() {
  if (pendingSave_ == 0) return;
  const std::optional<SaveSystem::BackgroundOutcome> outcome = SaveSystem::BackgroundSaveFinished();
  // An older save that finished while this one waited says nothing of this one.
  if (!outcome || outcome->ticket < pendingSave_) return;
  lastSaveFailed_ = !outcome->ok;
  pendingSave_ = 0;
}

void Player::OnDestroy() {
  if (pendingSave_ == 0) return;
  SaveSystem::WaitForBackgroundSave();
  TakeFinishedSave();
}

void Player::LoadPlayer() { StartRoutine(PlayerLoadingScreen()); }

Routine Player::PlayerLoadingScreen() {
  if (Wired(loadingScreen, *this, "loadingScreen")) loadingScreen->SetActive(true);
  SaveSystem::Loaded loaded = SaveSystem::LoadPlayer();
  if (loaded.unreadable) saveBlocked_ = "the save file could not be opened, so it is kept as it is";
  restoreNotice_ = std::move(loaded.notice);
  if (loaded.data) {
    KeepWithinTheClubsRanges(*loaded.data);
    TakeSavedValues(*loaded.data);
    // Until the restore the club shows the scene's values: a save now (a quit in the first
    // frames) would write them over the player's progress.
    saveBlocked_ = "the saved game is not restored yet";
    // The club restores after every behaviour has had its first-frame set-up (the tutorial
    // resets itself to step 0 there), so the saved state is the one that stays.
    for (int i = 0; i < kRestoreAfterFrames; ++i) co_await waitFrame;
    RestoreClub();
    saveBlocked_.clear();
  }
  // Single-precision steps of 0.2 reach exactly 1 after five frames.
  float i = 0.f;
  do {
    if (Wired(fillLoadingImage, *this, "fillLoadingImage")) fillLoadingImage->fillAmount = i;
    co_await waitFrame;
    i = i + kLoadingStep;
  } while (i < 1.f);
  if (Wired(loadingScreen, *this, "loadingScreen")) loadingScreen->SetActive(false);
}

// Every saved member but failCounter, highscore and level, which keep their scene values. The
// arrays are taken over as they are.
void Player::TakeSavedValues(PlayerData& data) {
  PlayerData::ForEachMember(
      [](std::string_view name, auto& mine, auto& saved) {
        if (name == "failCounter" || name == "highscore" || name == "level") return;
        mine = std::move(saved);
      },
      *this, data);
}

// The scene still holds the club's starting values here: they and the shop's caps bound what a
// save can hold.
void Player::KeepWithinTheClubsRanges(PlayerData& data) const {
  // Without settings the saved values are not applied at all (the restore says so).
  if (!Wired(settings, *this, "settings")) return;
  PlayerDataLimits limits;
  limits.cleaningTime = settings->cleaningTime;
  limits.cleaningTimeDelta = settings->cleaningTimeDelta;
  limits.helperCleaningTime = settings->helperCleaningTime;
  limits.helperCleaningTimeDelta = settings->helperCleaningTimeDelta;
  limits.washingTime = settings->washingTime;
  limits.tablePlaces =
      settings->table ? static_cast<int>(settings->table->cleanTowels.size()) : std::max(1, settings->tableCapacity);
  if (Wired(seatsManager, *this, "seatsManager")) {
    for (const UnlockableObject* zone : seatsManager->unlockableZones)
      limits.zonePrices.push_back(zone ? zone->price : 0);
    for (const SeatsZone* group : seatsManager->seatsZones)
      limits.groupSizes.push_back(group ? static_cast<int>(group->seats.size()) : 0);
  }
  for (const std::string& line : limits.Clamp(data)) Log::Warning(line);
}

void Player::RestoreClub() {
  if (Wired(seatsManager, *this, "seatsManager")) seatsManager->LoadSeatsManager();
  if (Wired(settings, *this, "settings")) settings->LoadPlayer();
  if (tutorialStep > 0) {
    if (Wired(unlockableTable, *this, "unlockableTable")) unlockableTable->UnlockObject();
    if (Wired(tutorial, *this, "tutorial")) tutorial->SetTutorialStep(tutorialStep);
  }
}

}  // namespace lido
