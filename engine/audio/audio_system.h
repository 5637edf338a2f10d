#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_library.h"
#include "engine/core/engine_module.h"
#include "engine/core/object.h"

namespace engine {

class AudioSource;
class Engine;

// Plays the scene's audio sources: once per frame it starts the sources that were played since
// the last frame (their play count went up), stops those that stopped or are gone, and follows
// their volumes and the listener's. Without an audio device it keeps the books and stays silent.
// A clip whose name begins with "music" plays on the mixer's music bus, every other one on its
// effects bus.
class AudioSystem : public EngineModule {
 public:
  // `sounds` are the game's clips, made once here.
  explicit AudioSystem(Engine& engine, const std::vector<ClipRecipe>& sounds = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the default output through SDL (its audio subsystem must be initialised). False,
  // with a log line, when there is none; play then goes on silently.
  bool OpenDevice();
  void CloseDevice();
  bool hasDevice() const { return device_ != 0; }

  // Called by the frame loop after the frame's updates.
  void Render() override { Sync(); }
  void Shutdown() override;
  void Sync();

  const ClipLibrary& clips() const { return clips_; }
  AudioMixer& mixer() { return mixer_; }
  static AudioMixer::Bus BusOf(const std::string& clipName);
  // Expires when the engine has destroyed the module.
  std::weak_ptr<void> life() const { return life_; }

 private:
  struct Tracked {
    Ref<AudioSource> source;
    int seenPlays = 0;
    uint64_t seenSync = 0;  // the last Sync that met the source
  };
  static void Callback(void* self, uint8_t* stream, int bytes);

  std::shared_ptr<void> life_ = std::make_shared<int>(0);
  Engine& engine_;
  ClipLibrary clips_;
  AudioMixer mixer_;
  std::unordered_map<uint64_t, Tracked> tracked_;
  std::unordered_map<const AudioSource*, uint64_t> keys_;
  std::set<std::string> unknownClips_;
  uint64_t nextKey_ = 1;
  uint64_t syncs_ = 0;
  std::vector<AudioSource*> sources_;  // kept from frame to frame, so a Sync allocates nothing
  uint32_t device_ = 0;
};

}  // namespace engine
