#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lido {

// Fades the image on its object, and the texts listed with it, in or out.
class Fade : public Behaviour {
 public:
  std::vector<Ref<Text>> textToFade;
  float speed = 2.f;  // opacity change per second

  void Awake() override;
  void OnEnable() override;

  // Fading out ends with the object switched off.
  Routine FadeCoro(bool fadeIn);
  // Makes the image fully opaque.
  void DisableCoro();

 private:
  void SetOpacity(float alpha);

  Image* imgFade = nullptr;
};

}  // namespace lido
