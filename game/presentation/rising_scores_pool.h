#pragma once

#include <deque>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace lido {

class GameManager;
class RisingText;

// Pools of floating score texts and praise words, handed out in turn.
class RisingScoresPool : public Behaviour {
 public:
  static inline Ref<RisingScoresPool> Instance;

  Template risingScore;  // builds an object carrying a RisingText
  Template wordsScore;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Every 11th call also shows a praise word; negative points show no score text.
  void Score(int points);

  int helpCounter() const { return helpCounter_; }
  size_t scorePoolSize() const { return scorePool.size(); }

 private:
  void Fill(std::deque<RisingText*>& pool, const Template& make);
  static RisingText* Next(std::deque<RisingText*>& pool);

  std::deque<RisingText*> scorePool;
  std::deque<RisingText*> wordsPool;
  int poolSize = 100;
  Ref<GameManager> game;
  int helpCounter_ = 0;
};

}  // namespace lido
