#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lido {

// A floating score text or praise word: rises (with an optional wobble) while it grows, then
// fades out and switches itself off.
class RisingText : public Behaviour {
 public:
  float duration = 1.f;
  float riseDuration = 1.f;
  float rise_speed = 100.f;
  float scaleSpeed = 4.f;
  int MaxFontsize = 40;
  bool minus = false;
  bool words = false;
  int points = 0;
  std::vector<std::string> wordsList;
  bool noise = false;
  float noiseFactor = 1.f;
  float noiseMoveFactor = 10.f;
  float noiseMovement = 1.f;
  Color color = Color::white();
  Ref<Text> text;
  // What comes and goes with the text: the object that holds it up in the world, or, when
  // empty, the text's own object. A pooled holder that stays on would turn to the camera every
  // frame with nothing to show.
  Ref<GameObject> holder;

  // The object switched on to show the text and off when it has faded.
  GameObject& shownObject() const { return holder ? *holder : gameObject(); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Setup();

  float alpha() const { return alpha_; }

 private:
  Vector3 crds_delta;
  float alpha_ = 1.f;
  float life_loss = 1.f;
  Vector3 startPosition;
  float timer = 0.f;
};

}  // namespace lido
