#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace lido {

class ConfigButton;
class Fade;
class Player;

// Owns the flow of the game: frame pacing, the loading screen at start-up, the four menu
// pages, the money label, the autosave, and the seven game events.
class GameManager : public Behaviour {
 public:
  enum class PageState { MainMenu = 0, Play = 1, LevelWin = 2, GameOver = 3 };

  static inline Ref<GameManager> Instance;
  static inline Event<> OnNextLevel;
  static inline Event<> OnPrepareLevel;
  static inline Event<> OnLevelWin;
  static inline Event<> OnLevelEnd;
  static inline Event<> OnLevelFail;
  static inline Event<> OnSetLevelStats;
  static inline Event<> OnCollectCoin;

  Ref<GameObject> TapToPlay;
  Ref<GameObject> mainCamera;
  Ref<Transform> cameraStart;
  Ref<GameObject> skipLevelButton;
  Ref<GameObject> coinCollect;
  Ref<GameObject> LevelwinCanvas;
  Ref<GameObject> MainMenuCanvas;
  Ref<GameObject> progressCanvas;
  Ref<Text> levelText;
  Ref<GameObject> GameOverCanvas;
  Ref<GameObject> NewHighScore;
  Ref<GameObject> MenuUI;
  Ref<ConfigButton> configBtn;
  Ref<GameObject> title;
  Ref<Text> levelEndingCoins;
  Ref<Text> highscore;
  Ref<Player> player;
  int levelFailCounter = 0;
  Ref<Text> coinsText;
  bool debugStart = false;
  Ref<Toggle> vibrationButton;
  // The main menu's button to another open beach, and its words.
  Ref<GameObject> otherBeachButton;
  Ref<Text> otherBeachText;
  // The beach this club is, and whether a beach lies beyond it.
  int beachNumber = 1;
  bool hasNextBeach = false;

  // The beach the player asked to play next (the next one after a level win, or one chosen in
  // the menu), taken once by whoever runs the club: it builds that beach's club in place of
  // this one. Nothing when the player stays.
  static std::optional<int> TakeBeachRequest();
  // Saves this beach and asks for another one (see TakeBeachRequest).
  void GoToBeach(int beach);
  // The menu's button: the beach the button names.
  void GoToOtherBeach();

  // True while no level is being played: menus, loading, after a level finish.
  bool gameOver() const { return gameOver_; }
  void SetGameOver(bool value) { gameOver_ = value; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void SetPageState(PageState state);
  void StartGame();
  void NextLevel();
  void PlayAgain();
  void Prepare();
  void LevelFinish(bool win);
  void LevelFailed();
  void DEBUGlevel();
  void LevelEndingCoins(int multipl);
  // The only way money changes; payments pass negative amounts.
  void OnCoinCollect(int amount);
  void OnNoVibration();
  void ChangeSound();

 private:
  void ShowMoney();
  // The open beach the menu offers besides this one, or 0.
  int OtherBeach() const;
  void Save();
  // A label the scene must wire; a missing one is reported once and skipped.
  void SetLabel(const Ref<Text>& label, std::string_view field, const std::string& text) const;

  static inline std::optional<int> beachRequest_;
  Ref<Fade> titleFade;
  bool gameOver_ = false;
  bool vibration = false;
  int score = 0;
  float energyFillrate = 0.f;
  int currentLevelCoins = 0;
  float timer = 0.f;
};

}  // namespace lido
