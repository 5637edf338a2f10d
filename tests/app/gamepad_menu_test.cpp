// The club's menus on a gamepad, on the real level: A taps to play, Start opens the settings
// and the d-pad walks their buttons, and in the shop the focus opens on a row that A buys.
#ifdef LIDO_HAS_DESKTOP
#include <gtest/gtest.h>

#include "app/gamepad_menu.h"
#include "engine/platform/input_mapper.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/level/club_scene.h"
#include "game/presentation/config_button.h"
#include "game/presentation/settings_panel.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

using Action = Gamepads::Action;
using test::BeachClub;

class GamepadMenuTest : public ::testing::Test {
 protected:
  GamepadMenuTest() { engine.input().screenSize = {720.f, 1280.f}; }

  // The window's frame: the pad's buttons, then the input, then the engine.
  void Frames(int n, const std::vector<Action>& actions = {}) {
    for (int i = 0; i < n; ++i) {
      menu.Apply(i == 0 ? actions : std::vector<Action>{}, padConnected);
      mapper.BeforeFrame();
      engine.Frame(1.f / 60.f);
    }
  }

  ScopedDataFolder folder;
  LogCapture log;
  Engine engine;
  ClubScene club = BuildClubScene(engine, BeachClub());
  InputMapper mapper{engine.input()};
  GamepadMenu menu{engine, club, mapper};
  bool padConnected = true;  // a pad in use: plugged in and played with last
};

TEST_F(GamepadMenuTest, ATapsToPlayAndStartOpensTheSettingsWhoseButtonsTheDpadWalks) {
  Frames(10);
  ASSERT_TRUE(club.pages.tapToPlay->activeInHierarchy());
  EXPECT_EQ(menu.focus(), nullptr);
  Frames(3, {Action::Confirm});
  EXPECT_FALSE(club.pages.tapToPlay->activeInHierarchy());

  Frames(3, {Action::Settings});
  ASSERT_TRUE(club.pages.configBtn->isOpen());
  Frames(1);
  ASSERT_NE(menu.focus(), nullptr);
  // Walk to the vibration switch, whichever way it lies from the first button, and flip it.
  Toggle* vibration = club.pages.vibrationToggle;
  for (Action way : {Action::Down, Action::Right, Action::Up, Action::Left}) {
    if (menu.focus() != vibration) Frames(1, {way});
  }
  ASSERT_EQ(menu.focus(), vibration);
  const bool before = vibration->isOn;
  Frames(3, {Action::Confirm});
  EXPECT_NE(vibration->isOn, before);
  EXPECT_TRUE(club.pages.configBtn->isOpen());
  Frames(3, {Action::Back});
  EXPECT_FALSE(club.pages.configBtn->isOpen());
  Frames(1);
  EXPECT_EQ(menu.focus(), nullptr);
}

TEST_F(GamepadMenuTest, TheShopOpensWithTheFocusOnARowThatABuys) {
  Frames(10);
  Frames(3, {Action::Confirm});
  club.gameManager->OnCoinCollect(5000);
  UpgradeUI* shop = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
  ASSERT_NE(shop, nullptr);
  club.upgradeStand->SetActive(true);  // the stand, unlocked
  shop->gameObject().SetActive(true);
  Frames(2);
  ASSERT_TRUE(shop->gameObject().activeInHierarchy());
  auto* row = dynamic_cast<Button*>(menu.focus());
  ASSERT_NE(row, nullptr);
  const bool isRow = std::count(shop->upgradeButtons.begin(), shop->upgradeButtons.end(), row) +
                         std::count(shop->helperButtons.begin(), shop->helperButtons.end(), row) >
                     0;
  EXPECT_TRUE(isRow) << row->gameObject().name;
  ASSERT_TRUE(row->IsInteractable());
  const int money = club.player->money;
  Frames(3, {Action::Confirm});
  EXPECT_LT(club.player->money, money) << "the focused row was bought";
  // The focus moves down the rows and back.
  Frames(1, {Action::Down});
  EXPECT_NE(menu.focus(), row);
  Frames(1, {Action::Up});
  EXPECT_EQ(menu.focus(), row);
  // The shop closes when the character walks off: the focus goes with it.
  shop->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(menu.focus(), nullptr);
}

TEST_F(GamepadMenuTest, AnUnpluggedPadLeavesNoFocusAndItsButtonsDoNothing) {
  Frames(10);
  Frames(3, {Action::Confirm});
  Frames(3, {Action::Settings});
  ASSERT_TRUE(club.pages.configBtn->isOpen());
  Frames(1);
  Selectable* focused = menu.focus();
  ASSERT_NE(focused, nullptr);
  const Vector3 grown = focused->transform().localScale;
  padConnected = false;
  Frames(1);
  EXPECT_EQ(menu.focus(), nullptr);
  EXPECT_LT(focused->transform().localScale.x, grown.x) << "the row is back to its own size";
  Frames(3, {Action::Back});
  EXPECT_TRUE(club.pages.configBtn->isOpen()) << "actions without a pad are not applied";
  padConnected = true;
  Frames(1);
  EXPECT_NE(menu.focus(), nullptr) << "a pad plugged in again finds the open menu";
}

// The settings page over everything: the focus walks its rows from the top, A steps the focused
// choice, B closes the page.
TEST_F(GamepadMenuTest, TheSettingsPageIsWalkedRowByRowAndBClosesIt) {
  Frames(10);
  Frames(3, {Action::Confirm});
  Frames(3, {Action::Settings});
  Frames(1);
  Selectable* more = club.pages.moreSettingsButton->GetComponent<Button>();
  for (Action way : {Action::Down, Action::Down, Action::Down}) {
    if (menu.focus() != more) Frames(1, {way});
  }
  ASSERT_EQ(menu.focus(), more);
  Frames(3, {Action::Confirm});
  SettingsPanel& page = *club.pages.settingsPanel;
  ASSERT_TRUE(page.isOpen());
  Frames(1);
  EXPECT_EQ(menu.focus(), page.buttons.front().get()) << "the text size, at the top";
  Frames(1, {Action::Down});
  EXPECT_EQ(menu.focus(), page.buttons[1].get());
  Frames(3, {Action::Confirm});
  EXPECT_TRUE(engine.reducedMotion);
  Frames(1, {Action::Back});
  EXPECT_FALSE(page.isOpen());
}

}  // namespace
}  // namespace lido
#endif
