#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace lido {

class GameObject;

// A recording aid: shrinks the listed objects to nothing so they stay active but unseen.
class Video : public Behaviour {
 public:
  std::vector<Ref<GameObject>> hide;

  void OnEnable() override { Hide(); }
  void Update() override;
  void Hide();
};

}  // namespace lido
