/*
 * Hands over a piece's stacks by swapping in zero, so a repeated take yields 0.
 */
#include "game/club/money_piece.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/engine_names.h"

namespace lido {

int MoneyPiece::Take(GameObject& piece) {
  MoneyPiece* money = piece.GetComponent<MoneyPiece>();
  return money ? std::exchange(money->stacks, 0) : 1;
}

}  // namespace lido
