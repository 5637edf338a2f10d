/*
 * Tracks whether one sound is playing, for how long and how often it was started; Update moves the
 * clock and stops an unlooped clip at its length.
 */
#include "engine/platform/audio_source.h"

#include "engine/core/time.h"

namespace engine {

void AudioSource::Play() {
  playing_ = true;
  startedThisFrame_ = true;
  time_ = 0.f;
  ++playCount_;
}

void AudioSource::Stop() {
  playing_ = false;
  startedThisFrame_ = false;
  time_ = 0.f;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  if (!playing_) return;
  if (startedThisFrame_) {
    // The frame it started in does not count towards its length.
    startedThisFrame_ = false;
    return;
  }
  time_ += Time::deltaTime();
  if (loop) {
    // With a 2 second clip, 5 seconds wraps to 3, then 1. A length of 0 would never leave the
    // loop.
    if (clipLength > 0.f) {
      while (time_ >= clipLength) time_ -= clipLength;
    }
    return;
  }
  if (time_ >= clipLength) Stop();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
