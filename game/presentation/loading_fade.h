#pragma once

#include "engine/core/behaviour.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

class Fade;

// The loading screen does not vanish in one frame: when it goes, a cover of its colour takes
// its place and fades out over the club.
class LoadingFade : public Behaviour {
 public:
  GameObject* screen = nullptr;
  Fade* cover = nullptr;

  void LateUpdate() override;

 private:
  bool wasShown_ = false;
};

}  // namespace lido
