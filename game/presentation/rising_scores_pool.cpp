/*
 * Builds two sets of switched-off texts at Start, and Score then switches on one from the front of
 * a pool per showing. Switching on is what starts a text, and the text switches itself off once
 * faded, so nothing is handed back here.
 */
#include "game/presentation/rising_scores_pool.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/presentation/rising_text.h"
#include "game/util/cycle_front.h"

namespace lido {

void RisingScoresPool::Awake() {
  if (Instance) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
}

// A duplicate destroyed by Awake also comes through here; the check keeps it from clearing the
// first pool's Instance.
void RisingScoresPool::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void RisingScoresPool::Start() {
  Fill(scorePool, risingScore);
  Fill(wordsPool, wordsScore);
  game = GameManager::Instance;
}

void RisingScoresPool::Fill(std::deque<RisingText*>& pool, const Template& make) {
  if (!make) return;
  for (int i = 0; i < poolSize; ++i) {
    GameObject* copy = Instantiate(make, &gameObject());
    RisingText* text = copy ? copy->GetComponentInChildren<RisingText>(true) : nullptr;
    if (!text) {
      Log::Error("a rising text template builds no RisingText");
      return;
    }
    text->shownObject().SetActive(false);
    pool.push_back(text);
  }
}

RisingText* RisingScoresPool::Next(std::deque<RisingText*>& pool) { return pool.empty() ? nullptr : CycleFront(pool); }

void RisingScoresPool::Score(int points) {
  ++helpCounter_;
  // Counted before the sign check, so calls with negative points also bring a praise word nearer.
  if (helpCounter_ % 11 == 0) {
    if (RisingText* word = Next(wordsPool)) word->shownObject().SetActive(true);
  }
  if (points < 0) return;
  if (RisingText* score = Next(scorePool)) {
    // Set before the object comes on, because the text builds its words from `points` when it is
    // enabled.
    score->points = points;
    score->shownObject().SetActive(true);
  }
}

}  // namespace lido
