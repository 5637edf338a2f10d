#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "engine/physics/layer_mask.h"
#include "game/engine_names.h"

namespace engine {
class Collider;
class GameObject;
class Image;
class SkinnedMeshRenderer;
class Text;
}  // namespace engine

namespace lido {

class CleanTowelsTable;
class WashingMachineManager;

// Turns dirty towels into clean ones: workers feed it one towel per 0.1 s; a full load, the
// character walking away from a loaded machine, the panel, or a loaded machine that has been
// given nothing for a while starts the wash; afterwards the towels fly from the door to the
// towel table.
class WashingMachine : public Behaviour {
 public:
  enum class CurrentState : int32_t {
    free = 0,
    washing = 1,
  };

  float washingTime = 5.f;
  int capacity = 3;
  Ref<GameObject> fillImageParent;
  Ref<Text> capacityText;
  Ref<GameObject> towelsTargetInside;
  Ref<CleanTowelsTable> towelsTable;
  Ref<GameObject> doorTransform;
  Ref<SkinnedMeshRenderer> blendShapes;
  Ref<SkinnedMeshRenderer> otherBlendShape;
  Ref<Image> washingProgress;
  LayerMask workerLayer;
  CurrentState currentState = CurrentState::free;

  // The machine's own bookkeeping, public for the panel and for tests.
  int currentFillAmount = 0;        // towels loaded for the current wash
  float _stackCheckTimer = 0.f;     // game time of the last load attempt
  float currentDoorTarget = 150.f;  // 0 while washing, the open angle when free
  float _lastTowelTime = 0.f;       // game time the last towel went in

  // Helpers drop their towels and walk on, so no worker may be left at the machine to start a
  // full load or to walk away from a partial one: a loaded machine that receives no towel for
  // this long starts by itself, and a club run by helpers alone never stops.
  static constexpr float kIdleStart = 3.f;

  // True while it takes towels: standing on the beach, not washing and not full.
  bool hasRoom() const;
  // Where a worker with dirty towels goes: the nearest machine with room, else the nearest one
  // standing on the beach (it will be free again soon); nullptr when none stands.
  static WashingMachine* NearestFor(const std::vector<WashingMachine*>& machines, const Vector3& from);

  void ChangeState(CurrentState nextState);
  void SetText();
  Routine DoorMovement();
  Routine WashingProgram();
  void SettingsChanged();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void LoadCheck(Collider& other);

  Ref<WashingMachineManager> washingMachineManager;
  WaitForEndOfFrame waitFrame;
  Vector3 doorTargetRotation{0.f, 150.f, 0.f};
};

}  // namespace lido
