/*
 * Compares the player's money at each coin event with the amount last seen and pops the counter
 * only on a rise.
 */
#include "game/presentation/counter_bump.h"

#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/presentation/scale_up_on_enable.h"

namespace lido {

void CounterBump::OnEnable() {
  if (player) lastMoney_ = player->money;
  GameManager::OnCollectCoin.Subscribe(this, &CounterBump::OnCollect);
}

void CounterBump::OnDisable() { GameManager::OnCollectCoin.Unsubscribe(this, &CounterBump::OnCollect); }

void CounterBump::OnCollect() {
  if (!player) return;
  const int money = player->money;
  const bool earned = money > lastMoney_;
  // Stored on a loss too: after 100 to 60, a rise to 70 still counts as earned.
  lastMoney_ = money;
  if (!earned || !pop) return;
  pop->Scale();
}

}  // namespace lido
