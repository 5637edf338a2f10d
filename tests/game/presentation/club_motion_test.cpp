#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/settings.h"
#include "game/level/club_scene.h"
#include "game/presentation/fade.h"
#include "game/presentation/loading_fade.h"
#include "game/presentation/ui_motion.h"
#include "game/progression/upgrade_stand.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

using test::BeachClub;

GameObject* Child(GameObject& parent, const std::string& name) {
  for (Transform* child : parent.transform().children()) {
    if (child->gameObject().name == name) return &child->gameObject();
    if (GameObject* deeper = Child(child->gameObject(), name)) return deeper;
  }
  return nullptr;
}

// The real club, with the interface's motion on or off.
struct MotionClub {
  explicit MotionClub(bool still) : club(BuildClubScene(engine, BeachClub())) {
    if (UiMotion::Instance) UiMotion::Instance->reducedMotion = still;
    loadingScreen = club.pages.loadingScreen;
    for (int i = 0; i < 120 && loadingScreen->activeSelf(); ++i) Frames(1);
  }
  // The first tap starts the play and shows the HUD.
  void Play() {
    const RectTransform& tap = *club.pages.tapToPlay->GetComponent<RectTransform>();
    engine.input().PointerDown(tap.LocalToScreen(tap.rect().center()));
    Frames(1);
    engine.input().PointerUp();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  }
  // The largest scale `object` takes over the next frames.
  float Largest(const GameObject& object, int frames) {
    float most = 0.f;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      most = std::max(most, object.transform().localScale.x);
    }
    return most;
  }
  ScopedDataFolder folder;
  LogCapture log;
  Engine engine;
  ClubScene club;
  GameObject* loadingScreen = nullptr;
};

// Each motion runs on its moment in the real club and rests afterwards; with the motion
// switched off, none of them moves.
TEST(ClubMotion, TagsPopAndBreatheAndTheCounterBumpsOnlyWithMotionOn) {
  for (bool still : {false, true}) {
    SCOPED_TRACE(still ? "motion off" : "motion on");
    MotionClub c(still);
    ASSERT_FALSE(c.loadingScreen->activeSelf());
    ASSERT_NE(UiMotion::Instance, nullptr);
    c.Play();

    // A lounger tag the tutorial reveals pops as it shows, then rests at its size.
    UnlockableObject* hidden = c.club.loungerTags.front().back();
    ASSERT_FALSE(hidden->gameObject().activeSelf());
    hidden->gameObject().SetActive(true);
    GameObject* pop = Child(hidden->gameObject(), "Pop");
    ASSERT_NE(pop, nullptr);
    if (still) {
      EXPECT_FLOAT_EQ(c.Largest(*pop, 30), 1.f);
    } else {
      EXPECT_GT(c.Largest(*pop, 30), 1.15f);
    }
    c.Frames(30);
    EXPECT_FLOAT_EQ(pop->transform().localScale.x, 1.f);

    // The table's tag breathes while the money covers it, and rests when it does not.
    GameObject* pulse = Child(c.club.tableTag->gameObject(), "Pulse");
    ASSERT_NE(pulse, nullptr);
    c.club.player->money = 0;
    EXPECT_FLOAT_EQ(c.Largest(*pulse, 60), 1.f);
    c.club.player->money = c.club.tableTag->price;
    const float breath = c.Largest(*pulse, 60);
    if (still) {
      EXPECT_FLOAT_EQ(breath, 1.f);
    } else {
      EXPECT_GT(breath, 1.05f);
      EXPECT_LT(breath, 1.1f) << "a gentle pulse";
    }
    c.club.player->money = 0;
    c.Frames(2);
    EXPECT_FLOAT_EQ(pulse->transform().localScale.x, 1.f);

    // Money landing on the counter bumps it; money spent does not.
    GameObject& counter = c.club.pages.coinsText->transform().parent()->gameObject();
    c.Frames(60);
    c.club.gameManager->OnCoinCollect(-5);
    EXPECT_FLOAT_EQ(c.Largest(counter, 20), 1.f);
    c.club.gameManager->OnCoinCollect(25);
    const float bump = c.Largest(counter, 20);
    if (still) {
      EXPECT_FLOAT_EQ(bump, 1.f);
    } else {
      EXPECT_GT(bump, 1.1f) << "the counter bumps";
    }
    c.Frames(30);
    EXPECT_FLOAT_EQ(counter.transform().localScale.x, 1.f);
  }
}

// The loading screen hands over to a cover of its colour that fades out over half a second,
// or goes at once with the motion off.
TEST(ClubMotion, TheLoadingScreenFadesOut) {
  for (bool still : {false, true}) {
    SCOPED_TRACE(still ? "motion off" : "motion on");
    MotionClub c(still);
    const LoadingFade* fading = c.engine.FindObjectOfType<LoadingFade>();
    ASSERT_NE(fading, nullptr);
    GameObject& cover = fading->cover->gameObject();
    const Image& image = *cover.GetComponent<Image>();
    // The screen goes at the end of a frame, the cover takes its place before the next is drawn.
    c.Frames(1);
    if (still) {
      EXPECT_FALSE(cover.activeSelf());
      continue;
    }
    ASSERT_TRUE(cover.activeSelf()) << "the cover takes the loading screen's place";
    EXPECT_GT(image.color.a, 0.9f);
    EXPECT_LT(image.color.b, 0.9f) << "in the loading screen's blue, not white";
    c.Frames(15);
    EXPECT_TRUE(cover.activeSelf());
    EXPECT_LT(image.color.a, 0.9f);
    c.Frames(30);
    EXPECT_FALSE(cover.activeSelf());
  }
}

// In the shop a row the money pays for breathes at its price; a row at its best shines.
TEST(ClubMotion, AnAffordableShopRowBreathesAndABestRowShines) {
  MotionClub c(false);
  c.club.upgradeStand->SetActive(true);
  UpgradeStand* stand = c.club.upgradeStand->GetComponentInChildren<UpgradeStand>(true);
  UpgradeUI* ui = c.club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
  ASSERT_TRUE(stand && ui && !ui->helperButtons.empty());
  c.club.player->money = 100000;
  stand->menuCanvas->SetActive(true);
  ui->ShowUI(0);
  c.Frames(2);
  GameObject& hire = ui->helperButtons[0]->gameObject();
  GameObject* price = Child(hire, "Price");
  GameObject* shine = Child(hire, "Shine");
  ASSERT_TRUE(price && shine);
  ASSERT_TRUE(ui->helperButtons[0]->interactable);
  EXPECT_GT(c.Largest(*price, 60), 1.05f);
  EXPECT_FALSE(shine->activeSelf());
  // Every helper hired: the row is at its best, no longer for sale, and shines.
  c.club.settings->helperAmount = 1000;
  Settings::OnValuesChanged.Invoke();
  c.Frames(2);
  EXPECT_TRUE(shine->activeSelf());
  const float startX = shine->GetComponent<RectTransform>()->anchoredPosition.x;
  c.Frames(30);
  EXPECT_GT(shine->GetComponent<RectTransform>()->anchoredPosition.x, startX) << "the shine slides";
  EXPECT_FLOAT_EQ(price->transform().localScale.x, 1.f);
}

}  // namespace
}  // namespace lido
