// The club's sound recipes need the desktop's sound synthesis, so they are tested in desktop builds.
#ifdef LIDO_HAS_DESKTOP
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/platform/audio_listener.h"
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

// The loops start with the club and join at their seams without a click; the sound switch
// silences them with everything else.
TEST(ClubSounds, TheSeaAndTheMusicLoopFromTheStartAndGoQuietWithTheSound) {
  const ClipLibrary library(44100, ClubSounds());
  for (const char* name : {"sea", "music"}) {
    const auto clip = library.Find(name);
    ASSERT_TRUE(clip) << name;
    const float seam = std::abs(clip->samples.back() - clip->samples.front());
    EXPECT_LT(seam, 0.02f) << name;
  }
  ScopedDataFolder folder;
  Engine engine;
  BuildClubScene(engine, test::BeachClub());
  auto& audio = engine.AddModule<AudioSystem>(engine, ClubSounds());
  AudioListener::SetVolume(1.f);
  for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
  std::set<std::string> looping;
  for (const AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
    if (source->isPlaying() && source->loop) looping.insert(source->clip);
  }
  EXPECT_TRUE(looping.count("sea"));
  EXPECT_TRUE(looping.count("music"));
  // Two seconds in, both are sounding.
  std::vector<float> out(88200);
  audio.mixer().Mix(out.data(), out.size());
  float loudest = 0.f;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  EXPECT_GT(loudest, 0.05f);
  AudioListener::SetVolume(0.f);
  engine.Frame(1.f / 60.f);
  audio.mixer().Mix(out.data(), 4096);
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(out[i], 0.f);
  AudioListener::SetVolume(1.f);
}

}  // namespace
}  // namespace lido
#endif
