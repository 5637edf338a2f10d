#include "game/level/menu_pages_prefab.h"

#include <array>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/level/layers.h"
#include "game/level/prefab_parts.h"
#include "game/models/club_palette.h"
#include "game/presentation/config_button.h"
#include "game/presentation/configbtn.h"
#include "game/presentation/counter_bump.h"
#include "game/presentation/fade.h"
#include "game/presentation/level_win_page.h"
#include "game/presentation/loading_fade.h"
#include "game/presentation/settings_panel.h"
#include "game/presentation/sound_button.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/tap_to_play.h"
#include "game/presentation/ui_motion.h"

namespace lido {
namespace {

using prefab::Element;
using prefab::Label;

// Deep enough under white words, whatever the beach shows behind.
const Color kSea{0.04f, 0.4f, 0.58f, 0.96f};
const Color kSand{0.98f, 0.86f, 0.6f, 1.f};
const Color kPanel = palette::kPanel;
// Over every other canvas of the club's.
constexpr int kSettingsOrder = 50;

// Element pins both anchors to one point; spreading them to opposite corners afterwards makes the
// rectangle follow its parent. The zero size passed in then means "exactly as large as the parent"
// on any screen shape.
GameObject& Stretch(GameObject& parent, const std::string& name) {
  GameObject& object = Element(parent, name, {0.f, 0.f}, {}, {});
  auto* rect = object.GetComponent<RectTransform>();
  rect->anchorMin = {0.f, 0.f};
  rect->anchorMax = {1.f, 1.f};
  return object;
}

// The image is returned so that the caller can switch off its presses. Decorations do that, while
// surfaces meant to catch presses leave the flag alone.
Image& Fill(GameObject& object, Color color, const std::string& sprite = "") {
  auto& image = object.AddComponent<Image>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

// The Button sits on the returned object itself, which is why WireMenuPages can find it there with
// GetComponent.
GameObject& RoundButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                        const std::string& sprite) {
  GameObject& object = Element(parent, name, anchor, position, {150.f, 150.f});
  Fill(object, Color::white(), sprite);
  object.AddComponent<Button>();
  return object;
}

// The overlay canvas the pages lie on, over every camera's picture.
GameObject& MenuCanvas(const std::string& name = "menu canvas", int order = 10) {
  GameObject& root = GameObject::Create(name);
  root.layer = Layers::UI;
  auto& rect = root.AddComponent<RectTransform>();
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.sizeDelta = {};
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = order;
  canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;  // portrait and landscape alike
  return root;
}

// The settings button's sound and vibration sub-buttons, hidden until it opens them.
void SettingsButtons(GameObject& settings, MenuPages& pages) {
  GameObject& sound = RoundButton(settings, "sound button", {0.5f, 0.5f}, {0.f, -180.f}, "sound");
  GameObject& soundOn = Element(sound, "sound on", {0.5f, 0.5f}, {}, {110.f, 110.f});
  Fill(soundOn, Color::white(), "speaker").raycastTarget = false;
  GameObject& soundOff = Element(sound, "sound off", {0.5f, 0.5f}, {}, {110.f, 110.f});
  Fill(soundOff, Color{1.f, 0.4f, 0.4f, 1.f}, "speaker muted").raycastTarget = false;
  pages.soundIcons = &sound.AddComponent<SoundButton>();
  pages.soundIcons->activeObject = &soundOn;
  pages.soundIcons->disableObject = &soundOff;
  pages.soundButton = &sound;
  // The switched-off badge lies under the switched-on one, which covers it while vibration is on.
  GameObject& vibration = Element(settings, "vibration button", {0.5f, 0.5f}, {0.f, -360.f}, {150.f, 150.f});
  Fill(vibration, Color::white(), "vibration off");
  GameObject& vibrationOn = Element(vibration, "vibration on", {0.5f, 0.5f}, {}, {150.f, 150.f});
  Image& onIcon = Fill(vibrationOn, Color::white(), "vibration");
  onIcon.raycastTarget = false;
  pages.vibrationToggle = &vibration.AddComponent<Toggle>();
  pages.vibrationToggle->graphic = &onIcon;
  // The rest of the settings on a page of their own; "Aa" for the text size they begin with.
  GameObject& more = RoundButton(settings, "more settings button", {0.5f, 0.5f}, {0.f, -540.f}, "circle");
  more.GetComponent<Image>()->color = palette::kPaper;
  // TRANSLATORS: the button that opens the settings page, a capital and a small letter of
  // the alphabet standing for the text size; kept as it is where the letters read the same.
  Label(more, "more settings label", Tr("Aa"), {0.5f, 0.5f}, {}, 64.f, {130.f, 130.f}).color = palette::kInk;
  pages.moreSettingsButton = &more;
  for (GameObject* sub : {&sound, &vibration, &more}) {
    sub->AddComponent<Configbtn>().shrinkBound = 0.f;
    sub->SetActive(false);
    pages.configBtn->buttons.push_back(sub);
  }
}

// The settings page, over everything: one row per choice, its name at the left and a button
// with its value at the right that steps to the next value. The rows leave room for the
// largest text size.
void SettingsPage(MenuPages& pages) {
  constexpr Vector2 kWindow{1000.f, 1640.f};
  constexpr float kFirstRow = 570.f;
  constexpr float kRowStep = 130.f;
  constexpr float kType = 46.f;
  // A canvas of its own, over the pages, the shop and the windows; it is always there, so
  // the choices are applied at start.
  GameObject& root = MenuCanvas("settings canvas", kSettingsOrder);
  GameObject& page = Stretch(root, "settings page");
  // The dimmed beach under the page takes the presses: nothing behind it reacts.
  Fill(page, Color{0.f, 0.f, 0.f, 0.7f});
  // A plain, opaque card: a rounded sprite this tall would draw as a capsule.
  GameObject& window = Element(page, "settings window", {0.5f, 0.5f}, {}, kWindow);
  Fill(window, Color{kPanel.r, kPanel.g, kPanel.b, 1.f}).raycastTarget = false;
  Label(window, "settings title", Tr("Settings"), {0.5f, 1.f}, {0.f, -90.f}, palette::kTypeHeading, {900.f, 120.f});
  auto& panel = root.AddComponent<SettingsPanel>();
  panel.window = &page;
  pages.settingsPanel = &panel;
  const std::array<const char*, 9> names{TrNoop("Text size"),    TrNoop("Reduced motion"), TrNoop("Effects volume"),
                                         TrNoop("Music volume"), TrNoop("Up key"),         TrNoop("Down key"),
                                         TrNoop("Left key"),     TrNoop("Right key"),      TrNoop("Language")};
  std::array<Text*, 9> values{};
  for (size_t i = 0; i < names.size(); ++i) {
    const float y = kFirstRow - kRowStep * static_cast<float>(i);
    Text& name = Label(window, std::string("setting ") + names[i], Tr(names[i]), {0.5f, 0.5f}, {-170.f, y}, kType,
                       {600.f, 120.f});
    name.alignment = TextAnchor::MiddleLeft;
    name.color = Color::white();
    Button& button = prefab::TextButton(window, std::string("setting value ") + names[i], "", {0.5f, 0.5f}, {320.f, y},
                                        {320.f, 110.f}, palette::kButton);
    values[i] = &Label(button.gameObject(), "value", "", {0.5f, 0.5f}, {}, kType, {300.f, 110.f});
    values[i]->color = Color::white();
    const auto row = static_cast<SettingsPanel::Row>(i);
    button.onClick.Subscribe(&panel, [p = &panel, row] { p->Press(row); });
    panel.buttons.push_back(&button);
  }
  panel.textSizeValue = values[0];
  panel.motionValue = values[1];
  panel.effectsValue = values[2];
  panel.musicValue = values[3];
  for (size_t k = 0; k < 4; ++k) panel.keyValues[k] = values[4 + k];
  panel.languageValue = values[8];
  panel.footer = &Label(window, "settings footer", "", {0.5f, 0.5f}, {0.f, -600.f}, palette::kTypeSmall, {900.f, 90.f});
  panel.footer->color = Color::white();
  Button& done = prefab::TextButton(window, "settings done", Tr("Done"), {0.5f, 0.5f}, {0.f, -720.f}, {400.f, 110.f},
                                    palette::kButton);
  done.onClick.Subscribe(&panel, [p = &panel] { p->Press(SettingsPanel::Row::Done); });
  panel.buttons.push_back(&done);
  page.SetActive(false);
}

// Play HUD: the money counter at the top and the settings button under it.
void PlayHud(GameObject& menu, MenuPages& pages) {
  GameObject& hud = Stretch(menu, "play hud");
  pages.progressCanvas = &hud;
  GameObject& counter = Element(hud, "money counter", {0.5f, 1.f}, {0.f, -110.f}, {420.f, 130.f});
  Fill(counter, kPanel, "rounded").raycastTarget = false;
  GameObject& icon = Element(counter, "money icon", {0.f, 0.5f}, {75.f, 0.f}, {100.f, 100.f});
  Fill(icon, Color{1.f, 0.84f, 0.2f, 1.f}, "money").raycastTarget = false;
  pages.moneyIcon = icon.GetComponent<RectTransform>();
  pages.coinsText = &Label(counter, "money", "0", {0.5f, 0.5f}, {45.f, 0.f}, 72.f, {300.f, 120.f});
  pages.counterBump = &counter.AddComponent<CounterBump>();
  pages.counterBump->pop = &UiMotion::AddPop(counter, 1.15f, 2.5f);

  GameObject& settings = RoundButton(hud, "settings button", {0.f, 1.f}, {110.f, -110.f}, "gear");
  pages.configBtn = &settings.AddComponent<ConfigButton>();
  SettingsButtons(settings, pages);
}

// Main menu: title, level label and the tap-to-play surface over the whole screen. The
// surface comes before the settings button in drawing order so the button stays on top.
void MainMenu(GameObject& menu, MenuPages& pages) {
  GameObject& mainMenu = Stretch(menu, "main menu");
  pages.mainMenuCanvas = &mainMenu;
  GameObject& tap = Stretch(mainMenu, "tap to play");
  Fill(tap, Color::clear());
  tap.AddComponent<TapToPlay>();
  pages.tapToPlay = &tap;
  GameObject& tapPanel = Element(tap, "tap panel", {0.5f, 0.f}, {0.f, 360.f}, {900.f, 150.f});
  Fill(tapPanel, kPanel, "rounded").raycastTarget = false;
  Text& prompt = Label(tapPanel, "tap hint", Tr("Tap to play"), {0.5f, 0.5f}, {}, 72.f, {860.f, 140.f});
  prompt.color = Color::white();
  tap.GetComponent<TapToPlay>()->prompt = &prompt;
  GameObject& title = Element(mainMenu, "title", {0.5f, 1.f}, {0.f, -460.f}, {900.f, 300.f});
  Fill(title, kSea, "title").raycastTarget = false;
  // TRANSLATORS: the game's name, kept as it is in every language.
  Label(title, "title text", Tr("LIDO"), {0.5f, 0.5f}, {0.f, 20.f}, 150.f).color = Color::white();
  pages.title = &title;
  GameObject& levelPanel = Element(mainMenu, "level panel", {0.5f, 1.f}, {0.f, -700.f}, {420.f, 110.f});
  Fill(levelPanel, palette::kPaper, "rounded").raycastTarget = false;
  pages.levelText = &Label(levelPanel, "level", FillIn(Tr("Level {0}"), {"0"}), {0.5f, 0.5f}, {}, 70.f, {400.f, 110.f});
  pages.levelText->color = palette::kInk;
  // Shown by the manager when another beach is open: the way back to a finished one.
  Button& other = prefab::TextButton(mainMenu, "other beach", "Beach 1", {0.5f, 1.f}, {0.f, -860.f}, {620.f, 130.f},
                                     palette::kGold);
  pages.otherBeachButton = &other;
  pages.otherBeachText = other.GetComponentInChildren<Text>();
  if (pages.otherBeachText) pages.otherBeachText->color = palette::kInk;
  other.gameObject().SetActive(false);
  mainMenu.transform().SetSiblingIndex(0);  // under the HUD's settings button
}

// Level-win and game-over pages.
void EndPages(GameObject& menu, MenuPages& pages) {
  GameObject& win = Stretch(menu, "level win");
  Fill(win, kPanel).raycastTarget = false;
  Label(win, "win", Tr("Level complete!"), {0.5f, 0.5f}, {0.f, 420.f}, 100.f);
  // The level track: four stages, the ones passed filled, with the level's name over it.
  GameObject& track = Element(win, "level track", {0.5f, 0.5f}, {0.f, 240.f}, {760.f, 90.f});
  LevelWinPage& page = win.AddComponent<LevelWinPage>();
  for (int i = 0; i < 4; ++i) {
    GameObject& stage = Element(track, "stage " + std::to_string(i), {0.f, 0.5f},
                                {95.f + 190.f * static_cast<float>(i), 0.f}, {170.f, 60.f});
    Fill(stage, Color{1.f, 1.f, 1.f, 0.25f}, "rounded").raycastTarget = false;
    GameObject& filled = Stretch(stage, "fill");
    Image& fill = Fill(filled, palette::kGold, "rounded");
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0.f;
    fill.raycastTarget = false;
    page.fillImages.push_back(&fill);
  }
  page.levelText = &Label(win, "win level", FillIn(Tr("Level {0}"), {"1"}), {0.5f, 0.5f}, {0.f, 330.f}, 64.f);
  pages.levelWinPage = &page;
  Label(win, "news", Tr("A new beach is open.\nThis one keeps its club:\ncome back to it from the menu."), {0.5f, 0.5f},
        {0.f, 60.f}, 54.f, {900.f, 260.f});
  pages.levelEndingCoins = &Label(win, "level coins", "", {0.5f, 0.5f}, {0.f, -90.f}, 64.f);
  pages.newHighScore = &Element(win, "new highscore", {0.5f, 0.5f}, {0.f, -160.f}, {600.f, 200.f});
  Label(*pages.newHighScore, "badge", Tr("New highscore!"), {0.5f, 0.5f}, {0.f, 40.f}, 64.f);
  // The score shows with its badge only: a club scores nothing yet.
  pages.highscore = &Label(*pages.newHighScore, "highscore", "", {0.5f, 0.5f}, {0.f, -50.f}, 64.f);
  Button& next = prefab::TextButton(win, "next level", Tr("Next beach"), {0.5f, 0.5f}, {0.f, -380.f}, {620.f, 150.f},
                                    palette::kGold);
  if (Text* label = next.GetComponentInChildren<Text>()) label->color = palette::kInk;
  pages.nextLevelButton = &next;
  pages.levelWinCanvas = &win;
  GameObject& over = Stretch(menu, "game over");
  Fill(over, kPanel).raycastTarget = false;
  Label(over, "over", Tr("Try again"), {0.5f, 0.5f}, {0.f, 200.f}, 100.f);
  pages.skipLevelButton = &RoundButton(over, "skip level", {0.5f, 0.5f}, {0.f, -150.f}, "skip");
  pages.gameOverCanvas = &over;
}

// What the helpers earned while the game was closed, over the menu until it is collected.
void AwayPanel(GameObject& menu, MenuPages& pages) {
  // In the middle of the screen, clear of the title, opaque over the menu behind it.
  GameObject& panel = Element(menu, "away panel", {0.5f, 0.5f}, {0.f, -80.f}, {900.f, 620.f});
  Fill(panel, Color{kSea.r, kSea.g, kSea.b, 1.f}, "rounded").raycastTarget = false;
  Label(panel, "title", Tr("While you were away"), {0.5f, 1.f}, {0.f, -75.f}, 60.f, {760.f, 110.f}).color =
      Color::white();
  pages.awayText = &Label(panel, "away words", "", {0.5f, 0.5f}, {0.f, 20.f}, 60.f, {820.f, 300.f});
  pages.awayText->color = Color::white();
  Button& collect =
      prefab::TextButton(panel, "collect", Tr("Collect"), {0.5f, 0.f}, {0.f, 110.f}, {440.f, 130.f}, palette::kGold);
  if (Text* label = collect.GetComponentInChildren<Text>()) label->color = palette::kInk;
  pages.awayButton = &collect;
  pages.awayPanel = &panel;
  panel.SetActive(false);
}

// The loading screen covers everything until the save is read.
void LoadingScreen(GameObject& root, MenuPages& pages) {
  GameObject& loading = Stretch(root, "loading screen");
  // Opaque: nothing of the club being restored shows through.
  Fill(loading, Color{kSea.r, kSea.g, kSea.b, 1.f});
  // TRANSLATORS: the game's name, kept as it is in every language.
  Label(loading, "loading title", Tr("LIDO"), {0.5f, 0.5f}, {0.f, 200.f}, 150.f).color = Color::white();
  GameObject& barBack = Element(loading, "loading bar", {0.5f, 0.5f}, {0.f, -200.f}, {700.f, 60.f});
  Fill(barBack, kPanel).raycastTarget = false;
  GameObject& bar = Stretch(barBack, "loading fill");
  Image& fill = Fill(bar, kSand);
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.fillAmount = 0.f;
  fill.raycastTarget = false;
  pages.loadingScreen = &loading;
  pages.fillLoadingImage = &fill;

  // Over the loading screen, in its colour: it fades the screen away instead of cutting.
  GameObject& fading = Stretch(root, "loading fade");
  GameObject& cover = Stretch(fading, "loading cover");
  Fill(cover, Color{kSea.r, kSea.g, kSea.b, 1.f}).raycastTarget = false;
  auto& fade = cover.AddComponent<Fade>();
  cover.SetActive(false);
  auto& watch = fading.AddComponent<LoadingFade>();
  watch.screen = &loading;
  watch.cover = &fade;
}

}  // namespace

MenuPages BuildMenuPages(GameObject* parent) {
  MenuPages pages;
  GameObject& root = parent ? *parent : MenuCanvas();
  // The interface's one motion switch, before anything that pops wakes.
  root.AddComponent<UiMotion>();
  GameObject& menu = Stretch(root, "menu layer");
  pages.menuUI = &menu;
  PlayHud(menu, pages);
  MainMenu(menu, pages);
  EndPages(menu, pages);
  AwayPanel(menu, pages);
  LoadingScreen(root, pages);
  SettingsPage(pages);
  return pages;
}

void WireMenuPages(const MenuPages& pages, GameManager& game, Player& player) {
  game.TapToPlay = pages.tapToPlay;
  game.skipLevelButton = pages.skipLevelButton;
  game.LevelwinCanvas = pages.levelWinCanvas;
  game.MainMenuCanvas = pages.mainMenuCanvas;
  game.progressCanvas = pages.progressCanvas;
  game.levelText = pages.levelText;
  game.GameOverCanvas = pages.gameOverCanvas;
  game.NewHighScore = pages.newHighScore;
  game.MenuUI = pages.menuUI;
  game.configBtn = pages.configBtn;
  game.title = pages.title;
  game.levelEndingCoins = pages.levelEndingCoins;
  game.highscore = pages.highscore;
  game.coinsText = pages.coinsText;
  game.vibrationButton = pages.vibrationToggle;
  game.player = &player;
  if (pages.counterBump) pages.counterBump->player = &player;
  player.loadingScreen = pages.loadingScreen;
  player.fillLoadingImage = pages.fillLoadingImage;
  pages.levelWinPage->player = &player;

  GameManager* manager = &game;
  pages.nextLevelButton->onClick.Subscribe(manager, [manager] { manager->NextLevel(); });
  game.otherBeachButton = &pages.otherBeachButton->gameObject();
  game.otherBeachText = pages.otherBeachText;
  pages.otherBeachButton->onClick.Subscribe(manager, [manager] { manager->GoToOtherBeach(); });
  ConfigButton* config = pages.configBtn;
  if (auto* settings = config->GetComponent<Button>()) {
    settings->onClick.Subscribe(config, [config] { config->ToggleConfig(); });
  }
  SoundButton* icons = pages.soundIcons;
  if (auto* sound = pages.soundButton->GetComponent<Button>()) {
    sound->onClick.Subscribe(icons, [manager, icons] {
      manager->ChangeSound();
      icons->ToggleButton();
    });
  }
  pages.vibrationToggle->onValueChanged.Subscribe(manager, [manager](bool) { manager->OnNoVibration(); });
  SettingsPanel* panel = pages.settingsPanel;
  if (auto* more = pages.moreSettingsButton->GetComponent<Button>()) {
    more->onClick.Subscribe(panel, [panel, config] {
      config->CloseConfig();
      panel->Open();
    });
  }
}

}  // namespace lido
