#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace engine {

// A sound placed in the scene. Play restarts the clip from its beginning. Headless runs only
// count the plays and keep the playing flag; the desktop audio reads the sources each frame and
// plays what started (compare playCount with what it last saw).
class AudioSource : public Behaviour {
 public:
  using Registry = AudioSource;  // looked up every frame
  std::string clip;
  float volume = 1.f;
  bool loop = false;
  bool playOnAwake = false;
  // Seconds; 0 when unknown (the desktop audio fills it when it loads the clip). A clip of
  // unknown length counts as playing until the end of the frame after it started.
  float clipLength = 0.f;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds since the clip (re)started.
  float time() const { return time_; }
  int playCount() const { return playCount_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  bool startedThisFrame_ = false;
  float time_ = 0.f;
  int playCount_ = 0;
};

}  // namespace engine
