#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace lido {

class GameManager;

// A money icon on the screen: it scatters from the centre, rests a moment, flies to the money
// counter and credits one money stack when it gets there, together with the stacks that joined
// its flight.
class MoveToCorner : public Behaviour {
 public:
  // The counter; its place on the canvas is where the icon flies. Positions here are the
  // icon's anchored position on its canvas.
  Ref<RectTransform> target;
  float speed = 3000.f;  // canvas units per second
  Ref<RectTransform> rect;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  Vector3 scatterPoint() const { return randomPos; }
  // Stacks that come with this flight beyond its own: a piece that stood for more than one, or
  // one picked up while this icon was still on its way. They are credited on arrival; an icon
  // hidden before it arrives keeps them for its next flight.
  void AddStacks(int stacks) { extraStacks += stacks; }
  int stacksCarried() const { return 1 + extraStacks; }

 private:
  Vector3 RectPosition() const;
  void MoveRect(Vector3 goal, float maxStep);

  Vector3 m_target;
  float timer = 0.f;
  Vector3 randomPos;
  Ref<GameManager> game;
  int extraStacks = 0;
};

}  // namespace lido
