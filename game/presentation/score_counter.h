#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lido {

class GameManager;

// The level's score label and its bonus label.
class ScoreCounter : public Behaviour {
 public:
  int score = 0;
  Ref<Text> scoreText;
  std::vector<Ref<GameObject>> extraScore;  // entry 0 holds the bonus label

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPrepareLevel();
  void AddScore(int m);
  void ExtraScore(int m, bool showTxt);

 private:
  bool Paused() const;
  void ShowScore();

  Ref<GameManager> game;
  int nearMissMulti = 0;
};

}  // namespace lido
