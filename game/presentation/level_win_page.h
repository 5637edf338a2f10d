#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lido {

class Player;

// The level-win page: the level track of groups of four, their fill images and effects.
class LevelWinPage : public Behaviour {
 public:
  Ref<Text> levelText;
  std::vector<std::string> levelImages;  // sprites of the stages
  Ref<Image> currentLevelImage;
  Ref<Image> nextLevelImage;
  std::vector<Ref<Image>> fillImages;
  std::vector<Ref<GameObject>> particles;
  Ref<Player> player;

  void OnEnable() override;
  void SetImages(int i);

  int fillIndex() const { return fillIndex_; }

 private:
  int fillIndex_ = 0;
};

}  // namespace lido
