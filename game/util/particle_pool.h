#pragma once

#include <deque>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class ParticleEffect;
class Rigidbody;
}  // namespace engine

namespace lido {

// Owns the short-lived visual pieces: cleaning and finish effects and the money pieces thrown
// by paying guests. Everything is made once and handed out in rotation: the front of a queue
// is used and at once put back at the end, so nothing is created or destroyed during play.
class ParticlePool : public Behaviour {
 public:
  static inline Ref<ParticlePool> Instance;

  Template cleaning;
  std::deque<ParticleEffect*> cleaningPool;
  Template finished;
  std::deque<ParticleEffect*> finishPool;
  Template money;

 private:
  std::deque<GameObject*> moneyPool;
  int poolSize = 20;

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Copies of the template under the pool, left active.
  void CreatePool(std::deque<ParticleEffect*>& q, const Template& ps);
  // Copies of the template under the pool, each deactivated.
  void CreatePool(std::deque<GameObject*>& q, const Template& ps);
  void CreatePool(std::deque<Rigidbody*>& q, const Template& ps);

  ParticleEffect* CleanParticle(Vector3 pos);
  void PlayParticle(Vector3 pos, std::deque<ParticleEffect*>& q);
  void Hit(Vector3 pos);
  GameObject* ThrowMoney(Vector3 from, Vector3 to);
  void PlayParticle(Vector3 from, std::deque<Rigidbody*>& q, Vector3 target);
  Routine ParabolMovement(Transform* trans, Vector3 from, Vector3 to);
  void LevelEnd() {}

  const std::deque<GameObject*>& moneyPieces() const { return moneyPool; }
  // The piece the next ThrowMoney hands out, so that whoever holds it may let go of it first.
  GameObject* nextMoneyPiece() const { return moneyPool.empty() ? nullptr : moneyPool.front(); }
  // Money pieces handed out since the pool was made.
  long long moneyThrown() const { return moneyThrown_; }

 private:
  // The flight each piece is on, so that a piece handed out again starts over instead of
  // being pulled by two flights at once.
  std::unordered_map<const GameObject*, RoutineHandle> flights_;
  long long moneyThrown_ = 0;
  void Fly(GameObject& piece, Vector3 from, Vector3 to);
};

}  // namespace lido
