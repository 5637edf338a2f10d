// The club's sound recipes need the desktop's sound synthesis, so they are tested in desktop builds.
#ifdef LIDO_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/clip_library.h"
#include "engine/core/engine.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/level/club_scene.h"
#include "game/models/club_sounds.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

TEST(ClubSounds, EveryClipIsAudibleAndStaysWithinFullScale) {
  const ClipLibrary library(44100, ClubSounds());
  for (const std::string& name : library.names()) {
    const auto clip = library.Find(name);
    ASSERT_TRUE(clip);
    float loudest = 0.f;
    for (float s : clip->samples) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(clip->length(), 0.05f) << name;
    EXPECT_GT(loudest, 0.05f) << name;
    EXPECT_LE(loudest, 1.f) << name;
  }
}

TEST(ClubSounds, EverySoundTheClubPlaysIsOneOfItsClips) {
  ScopedDataFolder folder;
  Engine engine;
  BuildClubScene(engine, test::BeachClub());
  const ClipLibrary library(44100, ClubSounds());
  std::set<std::string> used;
  for (const GameObject* object : engine.objects()) {
    for (const AudioSource* source : object->GetComponents<AudioSource>()) {
      EXPECT_TRUE(library.Find(source->clip)) << source->clip;
      used.insert(source->clip);
    }
  }
  // And every clip has a source that plays it.
  for (const std::string& name : library.names()) EXPECT_TRUE(used.count(name)) << name;
}

}  // namespace
}  // namespace lido
#endif
