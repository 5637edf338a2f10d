#include "game/core/player.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "game/club/seats_manager.h"
#include "game/club/unlockable_object.h"
#include "game/core/player_data.h"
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

void Player::SavePlayer() {
  if (seatsManager) seatsManager->SetUnlockedSeats();
  if (tutorial) tutorialStep = tutorial->currentTutorialStep;
  SaveSystem::SavePlayer(this, settings.get(), seatsManager.get());
}

void Player::LoadPlayer() { StartRoutine(PlayerLoadingScreen()); }

Routine Player::PlayerLoadingScreen() {
  if (loadingScreen) loadingScreen->SetActive(true);
  std::optional<PlayerData> data = SaveSystem::LoadPlayer();
  if (data) {
    TakeSavedValues(*data);
    // The club restores after every behaviour has had its first-frame set-up (the tutorial
    // resets itself to step 0 there), so the saved state is the one that stays.
    for (int i = 0; i < kRestoreAfterFrames; ++i) co_await waitFrame;
    RestoreClub();
  }
  // Single-precision steps of 0.2 reach exactly 1 after five frames.
  float i = 0.f;
  do {
    if (fillLoadingImage) fillLoadingImage->fillAmount = i;
    co_await waitFrame;
    i = i + kLoadingStep;
  } while (i < 1.f);
  if (loadingScreen) loadingScreen->SetActive(false);
}

// failCounter, highscore and level keep their scene values.
void Player::TakeSavedValues(PlayerData& data) {
  tutorialPlayed = data.tutorialPlayed;
  tableCapacity = data.tableCapacity;
  maximumStackOfhelper = data.maximumStackOfhelper;
  helperCleaningTime = data.helperCleaningTime;
  cleaningTime = data.cleaningTime;
  helperAmount = data.helperAmount;
  helperMaxStack = data.helperMaxStack;
  washingTime = data.washingTime;
  washingCapacity = data.washingCapacity;
  unlockedSeatZones = data.unlockedSeatZones;
  unlockedSeats = std::move(data.unlockedSeats);
  seatsState = std::move(data.seatsState);
  money = data.money;
  tutorialStep = data.tutorialStep;
  priceForZone = std::move(data.priceForZone);
}

void Player::RestoreClub() {
  if (seatsManager) seatsManager->LoadSeatsManager();
  if (settings) settings->LoadPlayer();
  if (tutorialStep > 0) {
    if (unlockableTable) unlockableTable->UnlockObject();
    if (tutorial) tutorial->SetTutorialStep(tutorialStep);
  }
}

}  // namespace lido
