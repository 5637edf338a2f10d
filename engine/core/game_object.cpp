/*
 * Builds scene objects, switches them on and off and takes ownership of their components, telling
 * the engine of each change that concerns it.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName) : engine_(&engine) {
  name = std::move(objectName);
  transform_.gameObject_ = this;
  transform_.typeId_ = ComponentTypeId<Transform>();
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(const std::string& name, GameObject* parent) {
  return Engine::Current().CreateObject(name, parent);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  if (value && dying_) {
    Log::Error("'" + name + "' is being destroyed and cannot be activated");
    return;
  }
  activeSelf_ = value;
  const Transform* p = transform_.parent();
  const bool parentActive = p ? p->gameObject().activeInHierarchy() : true;
  // Switching on a child of an inactive parent gives false here, equal to the current state, so
  // only its own flag changes.
  const bool nowActive = value && parentActive;
  if (nowActive == activeInHierarchy_) return;
  if (nowActive) {
    engine_->OnActivated(*this);
  } else {
    engine_->OnDeactivated(*this);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  // Owner and list entry come first, so that OnAttached and Register meet a component already in
  // place.
  c.OnAttached();
  engine_->Register(c);
}

}  // namespace engine
