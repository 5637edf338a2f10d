#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/clip_library.h"

namespace engine {

// Mixes the playing voices into the output. The game thread starts and stops voices; the audio
// device's thread calls Mix. Every voice belongs to a key (its audio source) and plays on one of
// two buses, music or effects, each with its own gain under the master volume.
class AudioMixer {
 public:
  enum class Bus { Effects, Music };

  void Play(uint64_t key, std::shared_ptr<const AudioClip> clip, float volume, bool loop, Bus bus = Bus::Effects);
  void Stop(uint64_t key);
  void SetVolume(uint64_t key, float volume);
  // The listener's volume over everything: 0 mutes.
  void SetMasterVolume(float volume);
  // The gains of the two buses, 0..1 (1 at the start); a settings page sets them.
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  float MusicVolume() const;
  float EffectsVolume() const;
  bool IsPlaying(uint64_t key) const;
  size_t voiceCount() const;

  // Adds the voices into `out` (mono, `frames` samples), which it first clears, and lets
  // finished one-shot voices go.
  void Mix(float* out, size_t frames);

 private:
  struct Voice {
    uint64_t key;
    std::shared_ptr<const AudioClip> clip;
    size_t position = 0;
    float volume = 1.f;
    bool loop = false;
    Bus bus = Bus::Effects;
  };
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  float master_ = 1.f;
  float music_ = 1.f;
  float effects_ = 1.f;
};

}  // namespace engine
