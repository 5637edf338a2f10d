#include <gtest/gtest.h>

#include "engine/platform/audio_listener.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/level/menu_pages_prefab.h"
#include "game/presentation/config_button.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

// The pages driven through the input state as a player would: wait for the loading screen,
// open the settings, mute, then tap to play.
TEST(MenuPages, LoadingThenMainMenuThenSettingsThenPlay) {
  ScopedDataFolder data;
  test::HeadlessWorld world;
  world.input().screenSize = {1080.f, 1920.f};
  EventSystem::Ensure(world.engine());
  MenuPages pages;
  GameManager* game = nullptr;
  Player* player = nullptr;
  world.Build([&] {
    pages = BuildMenuPages();
    player = &world.Object("player").AddComponent<Player>();
    player->level = 3;
    GameObject& manager = world.Object("game manager");
    manager.SetActive(false);
    game = &manager.AddComponent<GameManager>();
    WireMenuPages(pages, *game, *player);
    manager.SetActive(true);
  });
  EXPECT_TRUE(pages.loadingScreen->activeSelf());
  world.Step(6);
  EXPECT_FALSE(pages.loadingScreen->activeSelf());
  EXPECT_TRUE(pages.mainMenuCanvas->activeInHierarchy());
  EXPECT_TRUE(pages.tapToPlay->activeInHierarchy());
  EXPECT_EQ(pages.levelText->text, "Level 3");
  EXPECT_FALSE(pages.progressCanvas->activeSelf());

  auto tap = [&](Vector2 point) {
    world.input().PointerDown(point);
    world.Step();
    world.input().PointerUp();
    world.Step();
  };
  // The HUD is hidden on the main menu, so its settings button is not there to press yet.
  tap({540.f, 900.f});
  EXPECT_FALSE(game->gameOver());
  EXPECT_TRUE(pages.progressCanvas->activeSelf());
  EXPECT_FALSE(pages.tapToPlay->activeInHierarchy());

  // The settings button sits 110 units from the top-left corner.
  tap({110.f, 1920.f - 110.f});
  EXPECT_TRUE(pages.configBtn->isOpen());
  world.Step(6);
  EXPECT_TRUE(pages.soundButton->activeInHierarchy());
  tap({110.f, 1920.f - 110.f - 180.f});
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
}

}  // namespace
}  // namespace lido
