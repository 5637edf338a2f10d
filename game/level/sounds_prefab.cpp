/*
 * Builds one object that carries the sound components, with a child audio source for each clip.
 * The components on the root hold pointers to those children, so the tree should be kept and
 * destroyed as a whole.
 */
#include "game/level/sounds_prefab.h"

#include <string>
#include <utility>

#include "engine/platform/audio_source.h"
#include "game/engine_names.h"
#include "game/presentation/coin_sound.h"
#include "game/presentation/frame_rate_limiter.h"
#include "game/presentation/sound_and_vibration_memory.h"
#include "game/presentation/sound_manager.h"

namespace lido {
namespace {

// A source holds a single clip, so each sound gets its own and can play over the others. The child
// takes the clip's name.
AudioSource& Source(GameObject& parent, const std::string& clip) {
  auto& source = GameObject::Create(clip, &parent).AddComponent<AudioSource>();
  source.clip = clip;
  return source;
}

}  // namespace

GameObject& BuildSounds(GameObject* parent) {
  GameObject& root = GameObject::Create("Sounds", parent);
  auto& sounds = root.AddComponent<SoundManager>();
  sounds.buttonClick = &Source(root, "click");
  sounds.levelWin = &Source(root, "win");
  for (const char* wobble : {"wobble1", "wobble2", "wobble3"}) sounds.wobbleSounds.push_back(&Source(root, wobble));
  root.AddComponent<CoinSound>().coin = &Source(root, "coin");
  // The beach under everything: the waves and a light tune, looping from the start. The sound
  // switch mutes them with the rest.
  for (const auto& [clip, volume] : {std::pair{"sea", 0.55f}, std::pair{"music", 0.35f}}) {
    AudioSource& loop = Source(root, clip);
    loop.loop = true;
    loop.volume = volume;
    loop.playOnAwake = true;
  }
  root.AddComponent<SoundAndVibrationMemory>();
  root.AddComponent<FrameRateLimiter>();
  return root;
}

}  // namespace lido
