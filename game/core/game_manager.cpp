/*
 * Drives the game from page to page and ties money, saves and the change of beach to those steps.
 * A level runs from StartGame, whose page change clears gameOver_, to LevelFinish, which sets it
 * again and ignores calls made while it is set. Update starts a background save about once a
 * minute; pausing, quitting, winning and changing beach go through Save instead. A change of beach
 * is just recorded as a request, which the code running the club picks up with TakeBeachRequest.
 */
#include "game/core/game_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio_listener.h"
#include "engine/platform/haptics.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/core/progress_file.h"
#include "game/presentation/config_button.h"
#include "game/presentation/fade.h"

namespace lido {

namespace {
constexpr float kAutosaveInterval = 60.f;
constexpr int kTargetFrameRate = 60;

// Money never wraps around: a very rich player stays very rich.
int Clamped(int64_t value) {
  // Callers add and multiply in 64 bits before they come here: the highest int plus 5 arrives
  // whole and leaves as the highest int. A sum made in int would overflow before it could be
  // clamped.
  constexpr int64_t lowest = std::numeric_limits<int>::min();
  constexpr int64_t highest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, lowest, highest));
}

}  // namespace

void GameManager::SetLabel(const Ref<Text>& label, std::string_view field, const std::string& text) const {
  if (Wired(label, *this, field)) label->text = text;
}

void GameManager::Awake() {
  engine().vSyncCount = 0;
  engine().targetFrameRate = kTargetFrameRate;
  vibration = true;
  // One scene, one manager: a second one goes away before it touches the player record or
  // shows a page.
  if (Instance && Instance.get() != this) {
    SetEnabled(false);
    Destroy(gameObject());
    return;
  }
  Instance = this;
  // No level runs yet, so a LevelFinish that comes before StartGame is ignored.
  gameOver_ = true;
  if (Wired(player, *this, "player")) {
    player->StartRoutine(player->PlayerLoadingScreen());
    SetLabel(highscore, "highscore", FormatCount(player->highscore));
  }
  ShowMoney();
}

void GameManager::Start() {
  Analytics::GameStarted();
  titleFade = title.GetComponent<Fade>();
  // Opening the menu fires OnPrepareLevel, so a listener must be registered before this point to
  // hear the first one.
  SetPageState(PageState::MainMenu);
}

void GameManager::Update() {
  // Not Wired: a club without a player is told so once, by the saves below.
  if (player) player->TakeFinishedSave();
  timer += Time::deltaTime();
  if (timer > kAutosaveInterval) {
    timer = 0.f;
    // The disk's part of the autosave would cost this frame milliseconds: it is done aside.
    if (Wired(player, *this, "player")) player->SavePlayerInBackground();
  }
}

// A phone may kill a game in the background without telling it it quits.
void GameManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void GameManager::OnApplicationQuit() { Save(); }

// When SavePlayer fails the progress file is not written here either, so the time of saving does
// not move ahead of the save it goes with.
void GameManager::Save() {
  // The progress file goes with the beach's save: its club time and the time of the save.
  if (Wired(player, *this, "player") && player->SavePlayer()) ProgressFile::WriteCurrent();
}

// On beach 2 this gives 3 once beach 3 is open, 1 while only beach 1 is open besides it, and
// otherwise 0.
int GameManager::OtherBeach() const {
  const ProgressFile::Progress& progress = ProgressFile::Current();
  // The next beach first, once it is open; else the one before.
  if (progress.IsOpen(beachNumber + 1)) return beachNumber + 1;
  // The first test keeps beach 1 from asking about a beach 0, a number that here means no other
  // beach.
  if (beachNumber > 1 && progress.IsOpen(beachNumber - 1)) return beachNumber - 1;
  return 0;
}

void GameManager::GoToOtherBeach() {
  if (const int other = OtherBeach(); other != 0) GoToBeach(other);
}

// Reading empties the request, so a second call gets nothing. The request is static and so does
// not depend on the manager that made it, whose club is about to be replaced.
std::optional<int> GameManager::TakeBeachRequest() { return std::exchange(beachRequest_, std::nullopt); }

void GameManager::GoToBeach(int beach) {
  // The beach already in play, or one not yet open, causes neither a save nor a request.
  if (beach == beachNumber || !ProgressFile::Current().IsOpen(beach)) return;
  // This beach is saved while it is still the one in play. PlayBeach then changes the choice, and
  // the second write is needed because the one inside Save came before that change.
  Save();
  ProgressFile::PlayBeach(beach);
  ProgressFile::WriteCurrent();
  beachRequest_ = beach;
}

// First brings the pages to a common hidden state, then switches on what the new page needs, so a
// page need not know which one it follows. The title is not part of that reset: the menu shows it,
// the win and game-over pages hide it, and Play leaves it as it was.
void GameManager::SetPageState(PageState state) {
  SetActiveWired(MainMenuCanvas, false, *this, "MainMenuCanvas");
  SetActiveWired(MenuUI, true, *this, "MenuUI");
  SetActiveWired(progressCanvas, false, *this, "progressCanvas");
  SetActiveWired(LevelwinCanvas, false, *this, "LevelwinCanvas");
  SetActiveWired(GameOverCanvas, false, *this, "GameOverCanvas");
  SetActiveWired(TapToPlay, false, *this, "TapToPlay");
  SetActiveWired(NewHighScore, false, *this, "NewHighScore");
  if (Wired(configBtn, *this, "configBtn")) configBtn->CloseConfig();
  const bool hasPlayer = Wired(player, *this, "player");
  // LevelFinish raises failCounter before it opens the game-over page, so the button appears with
  // the second failure since the last win.
  SetActiveWired(skipLevelButton, hasPlayer && player->failCounter > 1, *this, "skipLevelButton");
  switch (state) {
    case PageState::MainMenu:
      SetLabel(levelText, "levelText", FillIn(Tr("Level {0}"), {std::to_string(hasPlayer ? player->level : 0)}));
      // Tested plainly rather than with Wired: a scene may do without this button, and nothing is
      // reported then.
      if (otherBeachButton) {
        const int other = OtherBeach();
        otherBeachButton->SetActive(other != 0);
        if (otherBeachText && other != 0)
          otherBeachText->text = other < beachNumber ? FillIn(Tr("Back to level {0}"), {std::to_string(other)})
                                                     : FillIn(Tr("On to level {0}"), {std::to_string(other)});
      }
      SetActiveWired(title, true, *this, "title");
      gameOver_ = true;
      SetActiveWired(MainMenuCanvas, true, *this, "MainMenuCanvas");
      // Fired after gameOver_ is set, so listeners that ask find no level in play.
      OnPrepareLevel.Invoke();
      SetActiveWired(TapToPlay, true, *this, "TapToPlay");
      break;
    case PageState::Play:
      SetActiveWired(progressCanvas, true, *this, "progressCanvas");
      gameOver_ = false;
      break;
    case PageState::LevelWin:
      SetActiveWired(title, false, *this, "title");
      SetActiveWired(LevelwinCanvas, true, *this, "LevelwinCanvas");
      break;
    case PageState::GameOver:
      SetActiveWired(progressCanvas, true, *this, "progressCanvas");
      SetActiveWired(title, false, *this, "title");
      SetActiveWired(GameOverCanvas, true, *this, "GameOverCanvas");
      break;
  }
}

void GameManager::StartGame() {
  // Cleared before the event, so coins a listener hands out count for the new level. During the
  // event gameOver() is still true; the page change after it clears it.
  currentLevelCoins = 0;
  OnNextLevel.Invoke();
  SetPageState(PageState::Play);
}

void GameManager::NextLevel() {
  OnSetLevelStats.Invoke();
  OnPrepareLevel.Invoke();
  SetPageState(PageState::MainMenu);
  // The beach bought is played from its own menu.
  if (hasNextBeach && ProgressFile::Current().IsOpen(beachNumber + 1)) GoToBeach(beachNumber + 1);
}

void GameManager::PlayAgain() { SetPageState(PageState::MainMenu); }

void GameManager::Prepare() { OnPrepareLevel.Invoke(); }

void GameManager::LevelFinish(bool win) {
  // A level ends once: whichever of win or failure comes second finds the flag set and does
  // nothing.
  if (gameOver_) return;
  gameOver_ = true;
  OnLevelEnd.Invoke();
  if (win) {
    Haptics::Play(HapticType::Success);
    if (Wired(player, *this, "player")) {
      player->failCounter = 0;
      // Read before it is set on the next line, so the win that completes the tutorial leaves the
      // level number alone and later wins raise it.
      if (player->tutorialPlayed) player->level += 1;
      player->tutorialPlayed = true;
    }
    levelFailCounter = 0;
    // The next beach opens now, with this one's save written beside it: a quit on the win page
    // keeps both.
    if (hasNextBeach) {
      ProgressFile::Progress& progress = ProgressFile::Current();
      progress.Open(beachNumber).finished = true;
      progress.Open(beachNumber + 1);
    }
    // Must come before the level is overwritten for the win page, so that this save holds the
    // level as counted above.
    Save();
    // The level-win page shows the track up to the level now open.
    if (hasNextBeach && Wired(player, *this, "player")) player->level = beachNumber + 1;
    OnLevelWin.Invoke();
    SetPageState(PageState::LevelWin);
  } else {
    OnLevelFail.Invoke();
    Haptics::Play(HapticType::Failure);
    if (Wired(player, *this, "player")) player->failCounter += 1;
    SetPageState(PageState::GameOver);
    levelFailCounter += 1;
  }
  // Has to follow SetPageState, which hides NewHighScore on each page change.
  if (player && player->highscore < score) {
    SetActiveWired(NewHighScore, true, *this, "NewHighScore");
    player->highscore = score;
    SetLabel(highscore, "highscore", FormatCount(player->highscore));
  }
}

// Counts a failure towards the skip button without ending the level or changing the page;
// levelFailCounter stays as it is.
void GameManager::LevelFailed() {
  if (Wired(player, *this, "player")) player->failCounter += 1;
}

void GameManager::DEBUGlevel() {
  if (!Wired(player, *this, "player")) return;
  player->failCounter = 0;
  player->level += 1;
}

void GameManager::LevelEndingCoins(int multipl) {
  // Held in 64 bits so that the products below cannot overflow before Clamped sees them.
  const int64_t coins = currentLevelCoins;
  SetLabel(levelEndingCoins, "levelEndingCoins", FormatCount(Clamped(multipl * coins)));
  // The coins were already paid once as they were collected, so only the extra is added: 120 coins
  // times 3 show 360 on the label and add 240 to the money.
  if (Wired(player, *this, "player")) player->money = Clamped(player->money + (multipl - int64_t{1}) * coins);
  ShowMoney();
}

void GameManager::OnCoinCollect(int amount) {
  // Payments lower this count too, so it is the level's net sum and can fall below zero.
  currentLevelCoins = Clamped(int64_t{currentLevelCoins} + amount);
  if (Wired(player, *this, "player")) player->money = Clamped(int64_t{player->money} + amount);
  ShowMoney();
  OnCollectCoin.Invoke();
  Haptics::Play(HapticType::RigidImpact);
}

void GameManager::OnNoVibration() {
  if (vibration) {
    vibration = false;
    Haptics::SetHapticsActive(false);
    return;
  }
  vibration = true;
  Haptics::SetHapticsActive(true);
  // The confirming pulse comes last, once haptics are active again; switching off gives none.
  Haptics::Play(HapticType::Success);
}

// Anything below half volume counts as off: 0.3 goes to 1, while 0.5 goes to 0.
void GameManager::ChangeSound() { AudioListener::SetVolume(AudioListener::volume() < 0.5f ? 1.f : 0.f); }

void GameManager::ShowMoney() {
  if (Wired(player, *this, "player")) SetLabel(coinsText, "coinsText", FormatCount(player->money));
}

}  // namespace lido
