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

}  // namespace
}  // namespace lido
