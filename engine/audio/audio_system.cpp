/*
 * Connects the scene's audio sources to the mixer and the mixer to an SDL output device. Sync
 * polls the sources, gives each a numeric key and turns changes in their play state into mixer
 * calls; SDL's audio thread pulls the mixed samples through Callback. The two sides meet only in
 * the mixer, which does its own locking. Sync does not depend on an open device, so the game runs
 * the same without sound.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/audio_source.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, const std::vector<ClipRecipe>& sounds)
    : engine_(engine), clips_(44100, sounds) {}

// Closing the device ends the callbacks, which use this object and its mixer, before the members
// are destroyed.
AudioSystem::~AudioSystem() { CloseDevice(); }

bool AudioSystem::OpenDevice() {
  if (device_) return true;
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) {
    Log::Info("No audio: the sound system is not started");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = clips_.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &AudioSystem::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The final 0 allows no format changes, so SDL converts for the hardware and the callback gets
  // the mono float samples asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Log::Warning(std::string("No audio device, playing silently: ") + SDL_GetError());
    return false;
  }
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioSystem::CloseDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void AudioSystem::Shutdown() {
  CloseDevice();
  tracked_.clear();
  keys_.clear();
}

void AudioSystem::Callback(void* self, uint8_t* stream, int bytes) {
  auto* system = static_cast<AudioSystem*>(self);
  // With one channel a frame is one float: 2048 bytes are 512 frames.
  system->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

void AudioSystem::Sync() {
  mixer_.SetMasterVolume(engine_.audioVolume);
  // The settings page's volumes, under the sound switch.
  mixer_.SetMusicVolume(engine_.musicVolume);
  mixer_.SetEffectsVolume(engine_.effectsVolume);
  // Stamps this pass; a tracked source without the new stamp at the end was not found in the
  // scene.
  ++syncs_;
  engine_.FindObjectsOfType(sources_);
  for (AudioSource* source : sources_) {
    uint64_t key = 0;
    auto k = keys_.find(source);
    // A new source can get the address of a destroyed one, so the stored reference must also still
    // lead to this source. Otherwise it gets a fresh key, and the old one is dropped in the sweep
    // below.
    if (k != keys_.end() && tracked_[k->second].source.get() == source) {
      key = k->second;
    } else {
      key = nextKey_++;
      keys_[source] = key;
      tracked_[key] = Tracked{Ref<AudioSource>(source), 0};
    }
    Tracked& t = tracked_[key];
    t.seenSync = syncs_;
    std::shared_ptr<const AudioClip> clip = clips_.Find(source->clip);
    if (!clip) {
      // The insertion succeeds only the first time, so each unknown name is reported once and not
      // on every pass.
      if (!source->clip.empty() && unknownClips_.insert(source->clip).second) {
        Log::Warning("Sound \"" + source->clip + "\" is not one of the game's clips; it stays silent");
      }
    } else if (source->clipLength <= 0.f) {
      source->clipLength = clip->length();
    }
    // Comparing play counts also catches a source restarted between two passes, which isPlaying()
    // alone would miss. Several plays in between, say from 3 to 5, cause one restart.
    if (source->playCount() != t.seenPlays) {
      t.seenPlays = source->playCount();
      if (source->isPlaying() && clip) mixer_.Play(key, clip, source->volume, source->loop, BusOf(source->clip));
    } else if (!source->isPlaying()) {
      mixer_.Stop(key);
    }
    mixer_.SetVolume(key, source->volume);
  }
  // Sources that went inactive or were destroyed fall silent and are forgotten.
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    if (it->second.seenSync == syncs_) {
      ++it;
      continue;
    }
    mixer_.Stop(it->first);
    // The map is keyed by address, which may already belong to another source, so entries are
    // removed by their key number.
    for (auto k = keys_.begin(); k != keys_.end();) k = k->second == it->first ? keys_.erase(k) : std::next(k);
    it = tracked_.erase(it);
  }
}

AudioMixer::Bus AudioSystem::BusOf(const std::string& clipName) {
  // The bus depends only on the name's prefix, and case matters: "Music" would go to the effects.
  return clipName.starts_with("music") ? AudioMixer::Bus::Music : AudioMixer::Bus::Effects;
}

}  // namespace engine
