/*
 * Builders for the club's particle effects and for the pool object that is given their templates.
 * Each returns a closure that makes a new object under the parent it is called with, so nothing
 * exists in the scene until a template runs.
 */
#include "game/level/effects_prefab.h"

#include "engine/core/particle_effect.h"
#include "game/engine_names.h"
#include "game/level/money_piece_prefab.h"
#include "game/util/particle_pool.h"

namespace lido {

Template CleaningEffectPrefab() {
  return [](GameObject* parent) {
    GameObject& object = GameObject::Create("cleaning effect", parent);
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.color = {0.8f, 0.93f, 1.f, 0.8f};
    effect.rate = 25.f;
    effect.lifetime = 0.8f;
    effect.size = 0.12f;
    effect.speed = 0.8f;
    effect.loop = true;
    return &object;
  };
}

Template FinishEffectPrefab() {
  return [](GameObject* parent) {
    GameObject& object = GameObject::Create("finish effect", parent);
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.color = {1.f, 0.8f, 0.25f, 1.f};
    effect.rate = 120.f;
    effect.lifetime = 1.2f;
    effect.size = 0.1f;
    effect.speed = 3.f;
    effect.loop = false;
    // Emitting for 0.3 s at a rate of 120 gives about 36 pieces a burst.
    effect.duration = 0.3f;
    return &object;
  };
}

Template ParticlePoolPrefab() {
  return [](GameObject* parent) {
    GameObject& object = GameObject::Create("particle pool", parent);
    auto& pool = object.AddComponent<ParticlePool>();
    // The pool gets templates, so neither effect is built here.
    pool.cleaning = CleaningEffectPrefab();
    pool.finished = FinishEffectPrefab();
    pool.money = MoneyPiecePrefab();
    return &object;
  };
}

}  // namespace lido
