#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lido {

class BtnPulse;
class ScaleUpOnEnable;

// The one switch for the interface's movement: every pop, pulse, shine and fade the club places
// asks it first, so that a player who wants a still screen can turn them all off at once. The
// places also take their tuned sizes and speeds from here, so that the club's motion reads as
// one family: small, quick pops and slow breathing.
class UiMotion : public Behaviour {
 public:
  static inline Ref<UiMotion> Instance;

  // Off: nothing pops, pulses or shines; fades cut at once.
  bool reducedMotion = false;

  // True unless the player asked for a still screen (reduced motion in the settings, which the
  // engine holds, or this switch).
  static bool Allowed();

  // A pop each time `object` is switched on (a price tag revealed, a money icon thrown out).
  static ScaleUpOnEnable& AddPop(GameObject& object, float maxScale = 1.25f, float speed = 3.f);
  // A slow breathing of `object`'s scale, switched off until something enables it.
  static BtnPulse& AddPulse(GameObject& object, float growTo = 1.08f);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace lido
