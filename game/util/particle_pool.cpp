#include "game/util/particle_pool.h"

namespace lido {

void ParticlePool::Awake() {}
void ParticlePool::OnEnable() {}
void ParticlePool::OnDisable() {}
void ParticlePool::CreatePool(std::deque<ParticleEffect*>&, const Template&) {}
void ParticlePool::CreatePool(std::deque<GameObject*>&, const Template&) {}
void ParticlePool::CreatePool(std::deque<Rigidbody*>&, const Template&) {}
ParticleEffect* ParticlePool::CleanParticle(Vector3) { return nullptr; }
void ParticlePool::PlayParticle(Vector3, std::deque<ParticleEffect*>&) {}
void ParticlePool::Hit(Vector3) {}
GameObject* ParticlePool::ThrowMoney(Vector3, Vector3) { return nullptr; }
void ParticlePool::PlayParticle(Vector3, std::deque<Rigidbody*>&, Vector3) {}
Routine ParticlePool::ParabolMovement(Transform*, Vector3, Vector3) { co_return; }

}  // namespace lido
