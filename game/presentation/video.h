#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

// A recording aid: shrinks the listed objects to nothing so they stay active but unseen.
class Video : public Behaviour {
 public:
  std::vector<Ref<GameObject>> hide;

  void OnEnable() override { Hide(); }
  void Update() override;
  void Hide();
};

}  // namespace lido
