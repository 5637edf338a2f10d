/*
 * Keeps a level's running score and writes it to a label. Preparing a level zeroes the score and
 * the bonus count, and both ways of adding points do nothing once the manager reports the game
 * over. Until Start has fetched the manager, points are accepted.
 */
#include "game/core/language.h"
#include "game/presentation/score_counter.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {

void ScoreCounter::Start() { game = GameManager::Instance; }

void ScoreCounter::OnEnable() {
  // Removed first so that it is never subscribed twice.
  GameManager::OnPrepareLevel.Unsubscribe(this, &ScoreCounter::OnPrepareLevel);
  GameManager::OnPrepareLevel.Subscribe(this, &ScoreCounter::OnPrepareLevel);
}

void ScoreCounter::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe(this, &ScoreCounter::OnPrepareLevel); }

bool ScoreCounter::Paused() const { return game && game->gameOver(); }

void ScoreCounter::ShowScore() {
  if (Wired(scoreText, *this, "scoreText")) scoreText->text = FormatCount(score);
}

void ScoreCounter::OnPrepareLevel() {
  score = 0;
  nearMissMulti = 0;
  if (Wired(scoreText, *this, "scoreText")) {
    scoreText->text.clear();
    scoreText->gameObject().SetActive(true);
  }
  for (const Ref<GameObject>& extra : extraScore) {
    if (extra) extra->SetActive(false);
  }
}

void ScoreCounter::AddScore(int m) {
  if (Paused()) return;
  score += m;
  ShowScore();
}

void ScoreCounter::ExtraScore(int m, bool /*showTxt*/) {
  if (Paused()) return;
  // Counted up before use, so the bonus grows with each call since the level was prepared: with m
  // = 5 the first call adds 5, the second 10 and the third 15.
  ++nearMissMulti;
  if (!extraScore.empty() && extraScore[0]) {
    if (auto* label = extraScore[0]->GetComponentInChildren<Text>(true)) {
      label->text = "+" + FormatCount(m * nearMissMulti);
    }
    extraScore[0]->SetActive(true);
  }
  score += m * nearMissMulti;
  ShowScore();
}

}  // namespace lido
