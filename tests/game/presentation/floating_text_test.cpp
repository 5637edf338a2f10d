// The floating "+N" and praise words of the real club: held in the world, turned to the camera
// and upright whichever way the character faces, tilted only by their wobble, rising on the
// screen from where the money lay.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/club/coins_collect.h"
#include "game/core/game_manager.h"
#include "game/level/club_scene.h"
#include "game/presentation/club_feedback.h"
#include "game/presentation/rising_scores_pool.h"
#include "game/presentation/rising_text.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The text's tilt on the screen, in degrees: the angle of its up from the camera's up, signed
// about the camera's forward.
float ScreenTilt(const Transform& text, const Transform& camera) {
  const Vector3 up = text.up();
  const float along = Vector3::Dot(up, camera.up());
  const float across = Vector3::Dot(up, camera.right());
  return std::atan2(-across, along) * 57.29578f;
}

class FloatingTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    club = BuildClubScene(engine, test::BeachClub());
    Frames(10);
    club.gameManager->StartGame();
    Frames(5);
    const std::vector<ClubFeedback*> answers = engine.FindObjectsOfType<ClubFeedback>();
    ASSERT_EQ(answers.size(), 1u);
    feedback = answers.front();
    ASSERT_NE(feedback->floatingTexts, nullptr);
    ASSERT_NE(club.camera, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  std::vector<RisingText*> Shown() {
    std::vector<RisingText*> shown;
    for (RisingText* t : engine.FindObjectsOfType<RisingText>()) {
      if (t->gameObject().activeInHierarchy()) shown.push_back(t);
    }
    return shown;
  }

  ScopedDataFolder folder;
  LogCapture log;
  Engine engine;
  ClubScene club;
  ClubFeedback* feedback = nullptr;
};

TEST_F(FloatingTexts, FaceTheCameraUprightWithinTheirWobbleWhicheverWayTheCharacterFaces) {
  const Transform& camera = club.camera->transform();
  for (const float yaw : {0.f, 90.f, 180.f, 270.f, 33.f}) {
    SCOPED_TRACE("character turned " + std::to_string(static_cast<int>(yaw)) + " degrees");
    // Ten "+N" and, with the eleventh, a praise word.
    for (int i = 0; i < 11; ++i) feedback->floatingTexts->Score(20);
    std::map<RisingText*, float> firstY;
    std::map<RisingText*, float> lastY;
    bool sawWord = false;
    for (int frame = 0; frame < 45; ++frame) {
      club.character->transform().SetRotation(Quaternion::Euler(0.f, yaw + 7.f * frame, 0.f));
      engine.Frame(kFrame);
      for (RisingText* text : Shown()) {
        const Transform& t = text->transform();
        // The panel lies across the view: the camera sees its face square on.
        EXPECT_LT(Vector3::Angle(t.forward(), camera.forward()), 1.f) << text->gameObject().name;
        EXPECT_LE(std::abs(ScreenTilt(t, camera)), 30.5f) << text->gameObject().name;
        if (!text->noise) {
          EXPECT_LT(std::abs(ScreenTilt(t, camera)), 0.5f) << text->gameObject().name;
        }
        const float y = club.camera->WorldToScreenPoint(t.position()).y;
        if (!firstY.count(text)) firstY[text] = y;
        lastY[text] = y;
        sawWord = sawWord || text->words;
      }
    }
    EXPECT_TRUE(sawWord);
    ASSERT_FALSE(firstY.empty());
    // Each text rose on the screen by a good part of its height.
    for (const auto& [text, y] : firstY) EXPECT_GT(lastY[text] - y, 20.f) << text->gameObject().name;
    Frames(90);  // all faded
    EXPECT_TRUE(Shown().empty());
  }
}

TEST_F(FloatingTexts, MoneyRisesFromWhereItLayAndStaysThereAsTheCharacterWalksOn) {
  // The character walks onto the money lying on the beach at the start.
  ASSERT_NE(club.startingMoney, nullptr);
  const Vector3 money = club.startingMoney->transform().position();
  club.character->transform().SetPosition(money);
  RisingText* text = nullptr;
  for (int frame = 0; frame < 600 && !text; ++frame) {
    engine.Frame(kFrame);
    for (RisingText* shown : Shown()) {
      if (!shown->words) text = shown;
    }
  }
  ASSERT_NE(text, nullptr) << "no \"+N\" for the money picked up";
  const CoinsCollect* coins = club.character->GetComponentInChildren<CoinsCollect>();
  ASSERT_NE(coins, nullptr);
  const Vector3 lay = coins->lastPickUp();
  EXPECT_LT(Vector3::Distance(Vector3{lay.x, 0.f, lay.z}, Vector3{money.x, 0.f, money.z}), 3.f);
  const Transform& holder = *text->transform().parent();
  const Vector3 start = holder.position();
  EXPECT_NEAR(start.x, lay.x, 0.01f);
  EXPECT_NEAR(start.z, lay.z, 0.01f);
  EXPECT_GT(start.y, lay.y + 1.5f) << "above the character's head, not over it";
  club.character->transform().SetPosition(money + Vector3{6.f, 0.f, 0.f});
  Frames(10);
  ASSERT_TRUE(text->gameObject().activeInHierarchy());
  EXPECT_NEAR(holder.position().x, start.x, 0.01f) << "the text stays where the money lay";
}

}  // namespace
}  // namespace lido
