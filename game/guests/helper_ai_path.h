#pragma once

#include "engine/core/object.h"
#include "engine/nav/path_agent.h"
#include "game/engine_names.h"

namespace lido {

class Helper;

// The helper's path agent: on every arrival the helper decides what comes next.
class HelperAIPath : public PathAgent {
 public:
  Ref<Helper> helper;

  void Awake() override;
  void OnTargetReached() override;
};

}  // namespace lido
