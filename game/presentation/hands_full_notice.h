#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

namespace lido {

class CleanTowelsTable;
class Seat;
class Stackmanager;

// "Hands full" over the place that turns the character away because its arms are full: a
// dirty lounger (a full pile takes one dirty towel, never a second) or the towel table with
// towels on it. It only watches; the place keeps its own rules.
class HandsFullNotice : public Behaviour {
 public:
  Stackmanager* stack = nullptr;
  std::vector<Seat*> seats;
  CleanTowelsTable* table = nullptr;
  // The label, moved over the place while it refuses.
  GameObject* notice = nullptr;
  // How far outside a place's volume the character still counts as standing in it (its own
  // volume's reach).
  float reach = 0.5f;
  float aboveSeat = 3.3f;
  float aboveTable = 2.7f;

  void LateUpdate() override;

  // The place refusing the character now, or null.
  const Transform* Refusing() const;

 private:
  bool Inside(const Transform& place, const BoxCollider* volume) const;
};

}  // namespace lido
