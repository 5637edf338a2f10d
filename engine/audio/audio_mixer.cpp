/*
 * Keeps a list of voices, with at most one per key, and sums them into an output buffer on
 * request. Control calls and mixing take the same mutex, so a change to a voice or gain lands
 * between two blocks, not within one. The volumes are stored separately and multiplied only while
 * mixing, so changing a bus or the master also affects voices already playing.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A NaN would pass through clamp and spoil the whole mix, so anything not finite becomes silence;
// 1.5 becomes 1.
float SafeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

void AudioMixer::Play(uint64_t key, std::shared_ptr<const AudioClip> clip, float volume, bool loop, Bus bus) {
  // Mix reads a sample right after rewinding a looping voice, so an empty clip must never get in.
  // A rejected call leaves the key's current voice playing.
  if (!clip || clip->samples.empty()) return;
  std::lock_guard lock(mutex_);
  // Playing a source again restarts it.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.key == key; }),
                voices_.end());
  voices_.push_back({key, std::move(clip), 0, SafeVolume(volume), loop, bus});
}

void AudioMixer::Stop(uint64_t key) {
  std::lock_guard lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.key == key; }),
                voices_.end());
}

void AudioMixer::SetVolume(uint64_t key, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.key == key) v.volume = SafeVolume(volume);
  }
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = SafeVolume(volume);
}

void AudioMixer::SetMusicVolume(float volume) {
  std::lock_guard lock(mutex_);
  music_ = SafeVolume(volume);
}

void AudioMixer::SetEffectsVolume(float volume) {
  std::lock_guard lock(mutex_);
  effects_ = SafeVolume(volume);
}

float AudioMixer::MusicVolume() const {
  std::lock_guard lock(mutex_);
  return music_;
}

float AudioMixer::EffectsVolume() const {
  std::lock_guard lock(mutex_);
  return effects_;
}

// A finished one-shot still counts as playing until the Mix call that removes it.
bool AudioMixer::IsPlaying(uint64_t key) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.key == key; });
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::Mix(float* out, size_t frames) {
  // The buffer belongs to the caller, so clearing it needs no lock.
  std::fill(out, out + frames, 0.f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    const auto& samples = v.clip->samples;
    // For example, volume 0.5, master 0.8 and bus 0.5 give a gain of 0.2.
    const float gain = v.volume * master_ * (v.bus == Bus::Music ? music_ : effects_);
    for (size_t i = 0; i < frames; ++i) {
      if (v.position >= samples.size()) {
        // The rest of the block keeps what the other voices put there.
        if (!v.loop) break;
        v.position = 0;
      }
      out[i] += samples[v.position++] * gain;
    }
  }
  // A looping voice that ended exactly at the block's edge stays and rewinds in the next call.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); }),
                voices_.end());
  // A soft limit instead of hard clipping when many sounds meet.
  for (size_t i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace engine
