#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/audio_listener.h"
#include "game/engine_names.h"

namespace lido {
namespace {

TEST(Haptics, TheSwitchSwallowsPulses) {
  Engine engine;
  HapticsRecorder recorder;
  Haptics::Play(HapticType::RigidImpact);
  Haptics::SetHapticsActive(false);
  Haptics::Play(HapticType::Failure);
  Haptics::SetHapticsActive(true);
  Haptics::Play(HapticType::Success);
  Haptics::Play(HapticType::SoftImpact);

  EXPECT_EQ(recorder.played(),
            (std::vector<HapticType>{HapticType::RigidImpact, HapticType::Success, HapticType::SoftImpact}));
  EXPECT_EQ(recorder.Count(HapticType::Failure), 0);
}

// The player's switches belong to the game that set them: a second world built inside a first
// starts loud and vibrating, leaves the first one's choice alone, and so does the next game.
TEST(Haptics, TheSoundAndVibrationSwitchesGoWithTheirEngine) {
  {
    Engine first;
    Haptics::SetHapticsActive(false);
    AudioListener::SetVolume(0.f);
    {
      Engine second;
      EXPECT_TRUE(Haptics::hapticsActive());
      EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
      Haptics::SetHapticsActive(true);
      AudioListener::SetVolume(0.5f);
    }
    EXPECT_FALSE(Haptics::hapticsActive());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  }
  Engine next;
  EXPECT_TRUE(Haptics::hapticsActive());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
}

// The device's motor (a gamepad's rumble) plays what the switch lets through, and nothing once
// its owner has taken it away.
TEST(Haptics, TheMotorPlaysOnlyWhatTheSwitchLetsThrough) {
  Engine engine;
  std::vector<HapticType> rumbled;
  Haptics::SetMotor([&](HapticType type) { rumbled.push_back(type); });
  Haptics::Play(HapticType::Success);
  Haptics::SetHapticsActive(false);
  Haptics::Play(HapticType::Failure);
  Haptics::SetHapticsActive(true);
  Haptics::SetMotor({});
  Haptics::Play(HapticType::SoftImpact);
  EXPECT_EQ(rumbled, std::vector<HapticType>{HapticType::Success});
}

}  // namespace
}  // namespace lido
