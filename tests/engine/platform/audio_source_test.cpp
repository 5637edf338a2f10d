/*
 * Drives an AudioSource through simulated time in a headless world and checks what ends its
 * playing: the clip's length, Stop, or its object going inactive. The fixture builds the source,
 * and the tests step the world and read isPlaying, time and playCount.
 */
#include "engine/platform/audio_source.h"
#include "game/engine_names.h"

#include <gtest/gtest.h>

#include "tests/support/headless_world.h"

namespace lido {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource& Source(float clipLength, bool loop = false) {
    AudioSource* source = nullptr;
    world.Build([&] {
      source = &world.Object("sound").AddComponent<AudioSource>();
      source->clip = "levelWin";
      source->clipLength = clipLength;
      source->loop = loop;
    });
    return *source;
  }
  test::HeadlessWorld world;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthAndRestartsOnPlay) {
  AudioSource& source = Source(0.5f);
  source.Play();
  world.StepSeconds(0.3f);
  EXPECT_TRUE(source.isPlaying());
  source.Play();  // from the beginning again
  EXPECT_EQ(source.time(), 0.f);
  // By now 0.3 + 0.4 = 0.7 s have passed since the first Play, more than the 0.5 s clip, so a
  // source still playing must have restarted. Another 0.2 s makes 0.6 s since the second Play and
  // ends it.
  world.StepSeconds(0.4f);
  EXPECT_TRUE(source.isPlaying());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 2);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
  AudioSource& source = Source(0.1f, true);
  source.Play();
  world.StepSeconds(1.f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_LT(source.time(), 0.1f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AClipOfUnknownLengthEndsAfterAFrameAndDeactivationStopsIt) {
  AudioSource& source = Source(0.f);
  source.Play();
  world.Step(2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 1);

  source.loop = true;
  source.Play();
  // No frame is stepped after Play, so the deactivation itself has to stop the source.
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace lido
