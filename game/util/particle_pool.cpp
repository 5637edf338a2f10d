/*
 * Builds fixed pools of effects and money pieces once, then reuses them in strict rotation instead
 * of creating objects during play. An effect is moved and played on the spot, while a thrown piece
 * is activated and carried along an arc by a routine. Nothing is handed back: the oldest item is
 * simply taken again, even if still in use. The handle of each piece's latest flight is kept by
 * object, so that a reused piece can drop its old flight first.
 */
#include "game/util/particle_pool.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/particle_effect.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"

#include "game/util/cycle_front.h"
#include "game/util/tamsel_games_utils.h"

namespace lido {

namespace {

constexpr int kEffectPoolSize = 20;
constexpr int kMoneyPoolSize = 200;
constexpr float kArcHeight = 1.f;

Vector3 Arc(Vector3 from, Vector3 to, float height, float t) {
  return TamselGames::Utils::TamselGamesUtils::Parabola(from, to, height, t);
}

// An empty pool gives null, which callers treat as nothing to show; CycleFront itself asserts that
// the pool has items.
template <class T>
T* Rotate(std::deque<T*>& q) {
  return q.empty() ? nullptr : CycleFront(q);
}

}  // namespace

void ParticlePool::Awake() {
  // A second pool object leaves before it builds anything, so the registered one stays in charge.
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  // The club has one scene, so surviving scene loads needs nothing more than the registration.
  Instance = this;
  // CreatePool reads poolSize, so it must be set before each group of calls: 20 copies for each
  // effect pool, then 200 for money.
  poolSize = kEffectPoolSize;
  cleaningPool.clear();
  CreatePool(cleaningPool, cleaning);
  finishPool.clear();
  CreatePool(finishPool, finished);
  poolSize = kMoneyPoolSize;
  moneyPool.clear();
  CreatePool(moneyPool, money);
}

void ParticlePool::OnEnable() { GameManager::OnLevelEnd.Subscribe(this, &ParticlePool::LevelEnd); }

void ParticlePool::OnDisable() { GameManager::OnLevelEnd.Unsubscribe(this, &ParticlePool::LevelEnd); }

void ParticlePool::CreatePool(std::deque<ParticleEffect*>& q, const Template& ps) {
  if (!ps) return;
  for (int i = 0; i < poolSize; ++i) {
    GameObject* copy = Instantiate(ps, &gameObject());
    auto* effect = copy ? copy->GetComponentInChildren<ParticleEffect>(true) : nullptr;
    if (!effect) {
      Log::Info("effect template makes no particle effect; its pool stays empty");
      // All copies come from one template, so the first failure ends the loop.
      return;
    }
    q.push_back(effect);
  }
}

void ParticlePool::CreatePool(std::deque<GameObject*>& q, const Template& ps) {
  if (!ps) return;
  for (int i = 0; i < poolSize; ++i) {
    GameObject* copy = Instantiate(ps, &gameObject());
    if (!copy) return;
    // Pieces wait inactive until a throw activates them.
    copy->SetActive(false);
    q.push_back(copy);
    // Every piece's flight has its place before play, so that throwing it adds none.
    flights_.try_emplace(copy);
  }
}

void ParticlePool::CreatePool(std::deque<Rigidbody*>& q, const Template& ps) {
  if (!ps) return;
  for (int i = 0; i < poolSize; ++i) {
    GameObject* copy = Instantiate(ps, &gameObject());
    auto* body = copy ? copy->GetComponent<Rigidbody>() : nullptr;
    if (!body) {
      Log::Info("template makes no rigid body; its pool stays short");
      return;
    }
    copy->SetActive(false);
    q.push_back(body);
    flights_.try_emplace(copy);
  }
}

ParticleEffect* ParticlePool::CleanParticle(Vector3 pos) {
  ParticleEffect* effect = Rotate(cleaningPool);
  if (!effect) return nullptr;
  effect->transform().SetPosition(pos);
  effect->Play();
  return effect;
}

void ParticlePool::PlayParticle(Vector3 pos, std::deque<ParticleEffect*>& q) {
  ParticleEffect* effect = Rotate(q);
  if (!effect) return;
  effect->transform().SetPosition(pos);
  effect->Play();
}

void ParticlePool::Hit(Vector3 pos) { PlayParticle(pos, cleaningPool); }

GameObject* ParticlePool::ThrowMoney(Vector3 from, Vector3 to) {
  // With 200 pieces, the 201st throw takes the first one again, wherever it is by then.
  GameObject* piece = Rotate(moneyPool);
  if (!piece) return nullptr;
  ++moneyThrown_;
  piece->SetActive(true);
  Fly(*piece, from, to);
  return piece;
}

void ParticlePool::PlayParticle(Vector3 from, std::deque<Rigidbody*>& q, Vector3 target) {
  Rigidbody* body = Rotate(q);
  if (!body) return;
  body->gameObject().SetActive(true);
  Fly(body->gameObject(), from, target);
}

void ParticlePool::Fly(GameObject& piece, Vector3 from, Vector3 to) {
  RoutineHandle& flight = flights_[&piece];
  // Without this, a piece thrown again in mid-air would have two routines setting its position
  // every frame.
  StopRoutine(flight);
  flight = StartRoutine(ParabolMovement(&piece.transform(), from, to));
}

// Both points are taken by value because the routine outlives the call that started it.
Routine ParticlePool::ParabolMovement(Transform* trans, Vector3 from, Vector3 to) {
  // Taken from outside the pool, a piece can die before it lands; its flight ends with it.
  const Ref<GameObject> piece(&trans->gameObject());
  float t = 0.f;
  while (t < 1.f) {
    // Checked after every wait and before trans is used, since trans is a bare pointer that dies
    // with the piece.
    if (!piece) co_return;
    trans->SetPosition(Arc(from, to, kArcHeight, t));
    // t counts seconds, so a flight lasts about one second whatever the distance: at 0.02 s a
    // frame, some 50 steps.
    t += Time::deltaTime();
    co_await WaitForEndOfFrame{};
  }
}

}  // namespace lido
