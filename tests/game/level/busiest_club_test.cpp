#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/particle_effect.h"
#include "engine/core/random.h"
#include "engine/platform/audio_source.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/canvas.h"
#include "game/engine_names.h"
#include "game/core/player.h"
#include "game/core/save_file.h"
#include "game/level/level_loader.h"
#include "tests/support/busiest_club.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

using test::BeachClub;

// What a walk over every component of the scene finds: the look-up the lists replace.
template <class T>
std::vector<T*> Scan(const Engine& engine) {
  std::vector<T*> found;
  for (Component* c : engine.FindObjectsOfType<Component>()) {
    if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
  }
  return found;
}

template <class T>
void ExpectListMatchesScan(const Engine& engine, const char* type, int frame) {
  EXPECT_EQ(engine.FindObjectsOfType<T>(), Scan<T>(engine)) << type << " at frame " << frame;
}

// The busiest club played from a seed, checking all along that every type the engine keeps a
// list of is found exactly as a walk over the scene finds it; the save it ends with.
std::string PlayBusiestClub(int frames) {
  ScopedDataFolder folder;
  LogCapture log;
  Random::InitState(7);
  test::BusiestClub busiest(BeachClub());
  for (int frame = 0; frame < frames; ++frame) {
    busiest.Frame();
    if (frame % 30 != 0) continue;
    const Engine& engine = busiest.engine;
    ExpectListMatchesScan<Camera>(engine, "cameras", frame);
    ExpectListMatchesScan<VirtualCamera>(engine, "virtual cameras", frame);
    ExpectListMatchesScan<Canvas>(engine, "canvases", frame);
    ExpectListMatchesScan<MeshRenderer>(engine, "renderers", frame);
    ExpectListMatchesScan<ParticleEffect>(engine, "particle effects", frame);
    ExpectListMatchesScan<AudioSource>(engine, "audio sources", frame);
  }
  EXPECT_GT(busiest.OccupiedLoungers(), 10) << "the club is busy";
  busiest.club.player->SavePlayer();
  std::ifstream in(folder.path() / SaveFile::kFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BusiestClubTest, TheListsFindWhatTheSceneHoldsAndTheSameSeedSavesTheSameClub) {
  const std::string first = PlayBusiestClub(60 * 60);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(PlayBusiestClub(60 * 60), first);
}

}  // namespace
}  // namespace lido
