#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

// A particle effect placed by its object's transform. The game plays and stops it; the
// renderer draws particles from the look parameters below while it plays.
class ParticleEffect : public Component {
 public:
  using Registry = ParticleEffect;  // looked up every frame
  Color color = Color::white();
  float rate = 20.f;     // particles per second
  float lifetime = 1.f;  // seconds each particle lives
  float size = 0.2f;     // world units
  float speed = 1.f;     // world units per second, outwards
  bool loop = false;     // a looping effect plays until stopped
  float duration = 1.f;  // seconds a one-shot effect emits

  // Restarts the effect from its beginning.
  void Play();
  // Ends the emission; particles already out are the renderer's business.
  void Stop();
  // A looping effect plays until stopped; a one-shot one until its last particle has died
  // (duration + lifetime after Play, in game time).
  bool isPlaying() const;
  // Game time of the last Play, and how many times it was called, so that the renderer can
  // notice restarts.
  double playStartTime() const { return startTime_; }
  int playCount() const { return playCount_; }

 private:
  bool playing_ = false;
  double startTime_ = 0.0;
  int playCount_ = 0;
};

}  // namespace engine
