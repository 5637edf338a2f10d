#pragma once

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace lido {

class ConfigButton;
class CounterBump;
class SettingsPanel;
class GameManager;
class LevelWinPage;
class Player;
class SoundButton;

// The screen overlay the game manager switches between: the loading screen with its fill bar,
// the main menu (title, "Level N", the tap-to-play surface), the play HUD (money counter with
// its icon, the settings button with its sound, vibration and more-settings sub-buttons), the
// level-win and game-over pages, all under the menu layer; over them the settings page.
struct MenuPages {
  GameObject* menuUI = nullptr;
  GameObject* loadingScreen = nullptr;
  Image* fillLoadingImage = nullptr;
  GameObject* mainMenuCanvas = nullptr;
  GameObject* title = nullptr;
  Text* levelText = nullptr;
  GameObject* tapToPlay = nullptr;
  GameObject* progressCanvas = nullptr;
  Text* coinsText = nullptr;
  RectTransform* moneyIcon = nullptr;  // where flying money icons land
  CounterBump* counterBump = nullptr;
  ConfigButton* configBtn = nullptr;
  GameObject* soundButton = nullptr;
  SoundButton* soundIcons = nullptr;
  Toggle* vibrationToggle = nullptr;
  GameObject* moreSettingsButton = nullptr;  // opens the settings page
  SettingsPanel* settingsPanel = nullptr;
  GameObject* levelWinCanvas = nullptr;
  GameObject* gameOverCanvas = nullptr;
  GameObject* newHighScore = nullptr;
  GameObject* skipLevelButton = nullptr;
  Text* highscore = nullptr;
  Text* levelEndingCoins = nullptr;
  // The level-win page's track, its "Next beach" button; the main menu's way to another open
  // beach; the "while you were away" panel.
  LevelWinPage* levelWinPage = nullptr;
  Button* nextLevelButton = nullptr;
  Button* otherBeachButton = nullptr;
  Text* otherBeachText = nullptr;
  GameObject* awayPanel = nullptr;
  Text* awayText = nullptr;
  Button* awayButton = nullptr;
};

// Builds the pages under a new overlay canvas (or under parent).
MenuPages BuildMenuPages(GameObject* parent = nullptr);

// Hands the pages to the game manager and the player record, and binds the settings buttons
// to the manager's sound and vibration switches.
void WireMenuPages(const MenuPages& pages, GameManager& game, Player& player);

}  // namespace lido
