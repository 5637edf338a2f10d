#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace lido {

// Keeps a label in the world readable from the camera: on its world canvas it scales the
// canvas so that the label's letters stand at least kLeastPixels tall on the screen (on a
// handheld's wide, low screen the camera shows the club small), and by the player's text size.
// A backdrop (a price tag's plate) grows with it, so the letters stay on it.
class ReadableLabel : public Behaviour {
 public:
  static constexpr float kLeastPixels = 9.f;
  // Aimed a little above the least: the camera moves on after the label is sized.
  static constexpr float kAimPixels = kLeastPixels * 1.05f;
  // Far beyond this the label would cover the club: a label this small is left a little small.
  static constexpr float kMostGrowth = 3.f;
  // How far from the wanted size, in parts of it, a label is left as it is (within the aim's
  // margin above the least).
  static constexpr float kSteadiness = 0.02f;
  // A label is measured every this many frames, each in its own turn, and at once when it comes
  // on: a club has dozens, and the camera glides.
  static constexpr int kMeasureFrames = 4;

  Ref<Text> label;
  Ref<Transform> backdrop;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  // How much larger than built the label is drawn now.
  float growth() const { return growth_; }

 private:
  Vector3 ownScale_;
  Vector3 backdropScale_;
  float growth_ = 1.f;
  int turn_ = 0;
  bool measured_ = false;
};

}  // namespace lido
