/*
 * Turns coin events into a sound while enabled, dropping those that come too soon after the last
 * one let through.
 */
#include "game/presentation/coin_sound.h"

#include "engine/core/time.h"
#include "engine/platform/audio_source.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

namespace lido {

void CoinSound::OnEnable() { GameManager::OnCollectCoin.Subscribe(this, &CoinSound::Play); }
void CoinSound::OnDisable() { GameManager::OnCollectCoin.Unsubscribe(this, &CoinSound::Play); }

void CoinSound::Play() {
  const float now = Time::time();
  // The negative start value lets the first call through at once.
  if (lastPlayed_ >= 0.f && now - lastPlayed_ < minGap) return;
  lastPlayed_ = now;
  if (Wired(coin, *this, "coin")) coin->Play();
}

}  // namespace lido
