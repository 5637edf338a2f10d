#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace lido {

// The coin sound of every money change, at most once per `minGap` so that a price tag paid in
// quick steps chimes instead of buzzing.
class CoinSound : public Behaviour {
 public:
  Ref<AudioSource> coin;
  float minGap = 0.08f;

  void OnEnable() override;
  void OnDisable() override;
  void Play();

 private:
  float lastPlayed_ = -1.f;
};

}  // namespace lido
