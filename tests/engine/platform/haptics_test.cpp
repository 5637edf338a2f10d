#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

namespace lido {
namespace {

TEST(Haptics, TheSwitchSwallowsPulses) {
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

TEST(Haptics, ARecorderPutsTheSwitchBack) {
  ASSERT_TRUE(Haptics::hapticsActive());
  {
    HapticsRecorder recorder;
    Haptics::SetHapticsActive(false);
  }
  EXPECT_TRUE(Haptics::hapticsActive());
}

// The device's motor (a gamepad's rumble) plays what the switch lets through, and nothing once
// its owner has taken it away.
TEST(Haptics, TheMotorPlaysOnlyWhatTheSwitchLetsThrough) {
  HapticsRecorder recorder;  // puts the switch back afterwards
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
