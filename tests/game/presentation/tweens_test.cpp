/*
 * Plays short interface animations and per-frame helpers in a headless world and checks scale,
 * font size, alpha, fog distance and sleep time at chosen frames. Apart from the pause arithmetic,
 * each test makes its own world, sets components up inside Build and then, where time matters,
 * moves it on with Step or its variants. Values set after AddComponent but inside Build are in
 * force when Build returns: a label reads "+7" before any frame has run. Many expected numbers are
 * frame counts, so a changed step size or default frame time breaks them even if the motion looks
 * the same.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/btn_pulse.h"
#include "game/presentation/config_button.h"
#include "game/presentation/configbtn.h"
#include "game/presentation/fade.h"
#include "engine/core/render_settings.h"
#include "game/presentation/fog_settings.h"
#include "game/presentation/frame_rate_limiter.h"
#include "game/presentation/rising_text.h"
#include "game/presentation/scale_up_on_enable.h"
#include "game/presentation/shine_image.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using test::HeadlessWorld;

TEST(ScaleUpOnEnable, PopThatDisablesGrowsToOnePointThreeThenShrinksToNothingAndSwitchesOff) {
  HeadlessWorld world;
  ScaleUpOnEnable* pop = nullptr;
  GameObject* object = nullptr;
  world.Build([&] {
    object = &world.Object("badge");
    pop = &object->AddComponent<ScaleUpOnEnable>();
    pop->disable = true;
  });
  float peak = 0.f;
  // The cap of 120 frames, 2.4 s at this step, turns a pop that never switches itself off into a
  // failed expectation instead of an endless loop.
  for (int i = 0; i < 120 && object->activeSelf(); ++i) {
    world.Step(1, 0.02f);
    peak = std::max(peak, object->transform().localScale.x);
  }
  EXPECT_FALSE(object->activeSelf());
  EXPECT_NEAR(peak, 1.3f, 0.17f);  // overshoots by at most one step of 8 x 0.02
  EXPECT_GE(peak, 1.3f);
  EXPECT_FLOAT_EQ(pop->maxScale(), 1.3f);
  EXPECT_FLOAT_EQ(pop->minScale(), 0.f);
  EXPECT_LE(object->transform().localScale.x, 0.f + 1e-5f);
}

// A resting scale of 2 tells a return to the object's own scale from a return to a fixed 1, which
// an object left at scale 1 could not show.
TEST(ScaleUpOnEnable, DefaultPopReturnsExactlyToTheRestingScale) {
  HeadlessWorld world;
  GameObject* object = nullptr;
  world.Build([&] {
    object = &world.Object("button");
    object->transform().localScale = {2.f, 2.f, 2.f};
    object->AddComponent<ScaleUpOnEnable>();
  });
  float peak = 0.f;
  for (int i = 0; i < 60; ++i) {
    world.Step(1, 0.02f);
    peak = std::max(peak, object->transform().localScale.x);
  }
  EXPECT_GE(peak, 3.4f);
  EXPECT_EQ(object->transform().localScale, (Vector3{2.f, 2.f, 2.f}));
}

TEST(BtnPulse, ComboWithWaitGrowsFromNothingPulsesThreeTimesAndSwitchesOffAfterThePause) {
  HeadlessWorld world;
  BtnPulse* pulse = nullptr;
  GameObject* object = nullptr;
  world.Build([&] {
    object = &world.Object("combo");
    pulse = &object->AddComponent<BtnPulse>();
    pulse->combo = true;
    pulse->wait = true;
  });
  // One pulse from 0 to 2 takes 100 frames, each later swing 75; the third growth ends at
  // 100 + 75 * 4 = 400 frames, then the 2 s pause runs.
  int frames = 0;
  // The counter is watched instead of the scale because the scale passes the same values on every
  // swing; the bound of 1000 ends the loop if the third growth is never counted.
  while (pulse->counter() < 3 && frames < 1000) {
    world.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 400);
  EXPECT_TRUE(object->activeSelf());
  // The two waits bracket the 2 s pause: still on after 1.9 s, off by 2.1 s.
  world.StepSeconds(1.9f);
  EXPECT_TRUE(object->activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(object->activeSelf());
}

TEST(BtnPulse, StepIsAFixedAmountPerFrameWhateverTheFrameTime) {
  HeadlessWorld world;
  GameObject* object = nullptr;
  world.Build([&] {
    object = &world.Object("pulse");
    object->AddComponent<BtnPulse>();
  });
  // Fifty frames at 0.02 each add 1.0, from scale 1 to 2. The long 0.1 s frame is deliberate: a
  // step scaled by time would land somewhere else.
  world.Step(50, 0.1f);
  EXPECT_NEAR(object->transform().localScale.x, 2.f, 1e-4f);
}

TEST(Configbtn, GrowsInFiveFramesAndShrinksOffWhenClosedMidGrowth) {
  HeadlessWorld world;
  ConfigButton* config = nullptr;
  GameObject* sub = nullptr;
  Configbtn* anim = nullptr;
  world.Build([&] {
    GameObject& button = world.Object("settings");
    config = &button.AddComponent<ConfigButton>();
    sub = &world.Object("sound", &button);
    anim = &sub->AddComponent<Configbtn>();
    anim->currentRatio = 0.f;
    // Switched off beforehand, so that finding it active later shows that OpenConfig turned it on.
    sub->SetActive(false);
    config->buttons.push_back(sub);
  });
  config->OpenConfig();
  EXPECT_TRUE(sub->activeSelf());
  world.Step(4);
  EXPECT_TRUE(anim->grow);
  world.Step(1);
  EXPECT_FALSE(anim->grow);
  EXPECT_FLOAT_EQ(sub->transform().localScale.x, 1.f);

  // The panel was not closed after the first opening, so the ratio is put back by hand; a
  // shrinkBound of 0 makes the later shrink run all the way down before the object goes off.
  anim->shrinkBound = 0.f;
  anim->currentRatio = 0.f;
  config->OpenConfig();  // reopen: grows again from nothing
  world.Step(2);
  EXPECT_TRUE(anim->grow);
  // Two growth frames of 0.2 have brought the ratio to 0.4. Closing now has to clear grow as well
  // as set shrink, or the two directions would both be asked for at once.
  config->CloseConfig();
  EXPECT_TRUE(anim->shrink);
  EXPECT_FALSE(anim->grow);
  world.Step(1);
  EXPECT_TRUE(sub->activeSelf());
  world.Step(1);  // 0.4 -> 0.2 -> 0.0: below shrinkBound + 0.01
  world.Step(1);
  EXPECT_FALSE(sub->activeSelf());
  EXPECT_FALSE(config->isOpen());
}

TEST(RisingText, GrowsToItsMaximumFontSizeAndFadesOut) {
  HeadlessWorld world;
  RisingText* rising = nullptr;
  Text* label = nullptr;
  GameObject* object = nullptr;
  world.Build([&] {
    object = &world.Object("score");
    label = &object->AddComponent<Text>();
    rising = &object->AddComponent<RisingText>();
    rising->MaxFontsize = 40;
    rising->scaleSpeed = 4.f;
    rising->points = 7;
    rising->riseDuration = 0.5f;
    rising->duration = 0.5f;
  });
  EXPECT_EQ(label->text, "+7");
  world.Step(10);
  EXPECT_FLOAT_EQ(label->fontSize, 40.f);
  // Five frames beyond the maximum show that the size is held at 40 and does not go on growing.
  world.Step(5);
  EXPECT_FLOAT_EQ(label->fontSize, 40.f);
  EXPECT_GT(object->transform().localPosition.y, 0.f);
  EXPECT_TRUE(world.StepUntil([&] { return !object->activeSelf(); }, 120));
}

// One label setup and the text it must give. The minus case passes a number that is already
// negative and expects a single sign; the words cases ignore the points, and an empty list falls
// back to a built-in word. A list of one word keeps the result certain however the word is picked.
struct RisingTextCase {
  bool minus;
  bool words;
  std::vector<std::string> list;
  int points;
  std::string shown;
};

TEST(RisingText, ShowsPointsSignedUnsignedOrAPraiseWord) {
  const RisingTextCase cases[] = {
      {false, false, {}, 5, "+5"},
      {true, false, {}, -3, "-3"},
      {false, true, {}, 5, "Amazing"},
      {false, true, {"Great"}, 5, "Great"},
  };
  for (const auto& c : cases) {
    // The label is filled in while the world is built, so each case needs a new one.
    HeadlessWorld world;
    Text* label = nullptr;
    world.Build([&] {
      GameObject& object = world.Object("text");
      label = &object.AddComponent<Text>();
      auto& rising = object.AddComponent<RisingText>();
      rising.minus = c.minus;
      rising.words = c.words;
      rising.wordsList = c.list;
      rising.points = c.points;
    });
    EXPECT_EQ(label->text, c.shown);
  }
}

TEST(Fade, FadingOutAtTheDefaultSpeedTakesHalfASecondAndSwitchesOff) {
  HeadlessWorld world;
  Fade* fade = nullptr;
  Image* image = nullptr;
  GameObject* object = nullptr;
  world.Build([&] {
    object = &world.Object("title");
    image = &object->AddComponent<Image>();
    fade = &object->AddComponent<Fade>();
  });
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
  // The image starts at alpha 0, where a fade-out would have nothing to show; this call brings it
  // to full alpha first.
  fade->DisableCoro();
  EXPECT_FLOAT_EQ(image->color.a, 1.f);
  fade->StartRoutine(fade->FadeCoro(false));
  // Fifteen frames are 0.25 s, half of the fade, so alpha is near 0.5; the tolerance of 0.04
  // allows for one frame's change, about 0.033. Sixteen more make 31, one past the 30 that half a
  // second takes.
  world.Step(15);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_NEAR(image->color.a, 0.5f, 0.04f);
  world.Step(16);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
}

struct PauseCase {
  float maxFrames;
  float frameSeconds;
  int pause;
};

// The pause is the frame's time budget less the time already spent, in whole milliseconds and not
// below zero: 4 fps allows 250 ms, so a 10 ms frame leaves 240. The 60 fps row expects 0 although
// about 15 ms would be left over.
TEST(FrameRateLimiter, PauseArithmetic) {
  const PauseCase cases[] = {
      {30.f, 0.020f, 13},                     // 33.33 - 20, truncated
      {60.f, 0.001f, 0},                      // never undercuts the 60 fps target
      {9999.f, 0.f, 0},   {30.f, 0.040f, 0},  // the frame already took longer
      {4.f, 0.010f, 240},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameRateLimiter::PauseMilliseconds(c.maxFrames, c.frameSeconds), c.pause)
        << c.maxFrames << " fps, " << c.frameSeconds << " s";
  }
}

TEST(FrameRateLimiter, RaisesTooLowCeilingsToFourAndSleepsThroughItsHook) {
  HeadlessWorld world;
  FrameRateLimiter* limiter = nullptr;
  std::vector<int> sleeps;
  world.Build([&] {
    limiter = &world.Object("pacing").AddComponent<FrameRateLimiter>();
    limiter->MaxFrames = 2.f;
    // The hook records the requested pause in place of a real sleep, which keeps the test quick
    // and its result exact.
    limiter->sleep = [&](int ms) { sleeps.push_back(ms); };
  });
  world.Step(1, 0.05f);
  EXPECT_FLOAT_EQ(limiter->MaxFrames, 4.f);
  ASSERT_EQ(sleeps.size(), 1u);
  // 1000 / 4 - 50 = 200, so the raised ceiling already counts in the frame that raises it; the
  // original 2 would have given 450.
  EXPECT_EQ(sleeps[0], 200);
  limiter->MaxFrames = 60.f;
  world.Step(3, 0.001f);
  // A pause of zero must not reach the hook at all, so the count stays at one.
  EXPECT_EQ(sleeps.size(), 1u);
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

TEST(FogSettings, FogFollowsTheObjectsDepth) {
  test::HeadlessWorld world;
  GameObject* camera = nullptr;
  world.Build([&] {
    camera = &world.Object("camera");
    // The fog object is a child and only its parent is moved, so the depth has to come from its
    // place in the world; its own local position stays the same throughout.
    world.Object("fog", camera).AddComponent<FogSettings>().maxZ = 10.f;
  });
  camera->transform().localPosition = {0.f, 0.f, 10.f};
  world.Step();
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogStartDistance, 40.f);
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 60.f);
  camera->transform().localPosition = {0.f, 0.f, 4.f};
  world.Step();
  // Both distances grow by what the depth lacks to maxZ: 10 - 4 = 6 turns 40 and 60 into 46 and
  // 66.
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogStartDistance, 46.f);
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 66.f);
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

TEST(ShineImage, SlidesRightAndJumpsBackOncePastTheMirroredStart) {
  test::HeadlessWorld world;
  RectTransform* rect = nullptr;
  world.Build([&] {
    GameObject& stripe = world.Object("shine");
    rect = &stripe.AddComponent<RectTransform>();
    auto& shine = stripe.AddComponent<ShineImage>();
    shine.startPos = {-300.f, 0.f};
    shine.moveSpeed = 600.f;
  });
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -300.f);
  world.Step(60);  // 600 units in a second: at 300, not yet past it
  EXPECT_NEAR(rect->anchoredPosition.x, 300.f, 0.5f);
  // At 10 units a frame the stripe passes 300 within these two frames and returns to about -300.
  // The loose bound of -200 leaves room for a frame of sliding after the jump.
  world.Step(2);
  EXPECT_LT(rect->anchoredPosition.x, -200.f);
}

}  // namespace
}  // namespace lido
