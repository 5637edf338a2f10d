#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"
#include "engine/physics/layer_mask.h"
#include "game/engine_names.h"
#include "game/avatar/stack_type.h"

namespace lido {

class CleanTowelsTable;
class Helper;
class StacksPool;

// The pile of towels a worker holds in its arms: the character and every hired helper carry
// one. It remembers the kinds bottom to top, takes clean towels from the table it stands at,
// and draws itself with one pooled piece per carried towel. StackUp and StackDown are the only
// way towels change hands.
class Stackmanager : public Behaviour {
 public:
  float stackDt = 0.2f;
  LayerMask stackUpLayer;
  LayerMask stackDownLayer;

 private:
  Ref<CleanTowelsTable> currentTable;
  int currentStackAmount = 0;

 public:
  Transform* stackStartPosition = nullptr;
  // The look of a clean piece: its local placement is the bottom of the pile, its parent the
  // pile's root. The pieces themselves are built from the templates below.
  GameObject* mCleanTowel = nullptr;
  GameObject* mDirtyTowel = nullptr;
  Template cleanTowelTemplate;
  Template dirtyTowelTemplate;

 private:
  StacksPool* stacksPool = nullptr;

 public:
  Helper* helper = nullptr;
  int maxStack = 0;
  float cleanY = 0.f;
  float dirtyY = 0.f;
  int amountCleanTowels = 0;
  int amountDirtyTowels = 0;

 private:
  std::vector<GameObject*> cleanTowelsList;
  std::vector<GameObject*> dirtyTowelsList;

 public:
  bool isHelper = false;

 private:
  std::vector<GameObject*>* stackList = nullptr;
  std::vector<StackType> stackTypes;
  float stackUpTimer = 0.f;

 public:
  // Towels carried.
  int stackAmount() const { return static_cast<int>(stackTypes.size()); }
  // The towel limit, read live: the helpers' shared limit for a helper, else maxStack.
  int limit() const;

  bool StackUp(Vector3 from, bool cleanTowel, int amount);
  bool StackDown(Vector3 to, bool cleanTowel, int amount);
  static void RemoveLastType(std::vector<StackType>& list, StackType t);
  void ShowStack();
  void UpdateStackAmount();
  Routine MoveToPosition(Vector3 from, Vector3 to, Transform* t, bool stackUp);

  // The carried kinds, bottom to top, and the pieces of every slot (index 0 = bottom).
  const std::vector<StackType>& types() const { return stackTypes; }
  const std::vector<GameObject*>& cleanPieces() const { return cleanTowelsList; }
  const std::vector<GameObject*>& dirtyPieces() const { return dirtyTowelsList; }
  CleanTowelsTable* lastTable() const { return currentTable.get(); }

  // The development keys (U shows the stack, D adds a dirty towel) answer only where a debug
  // build turns them on: D is also the desktop's steer-right key.
  static inline bool developmentKeys = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerStay(Collider& other) override;

 private:
  GameObject* MakePiece(const Template& pieceTemplate, const GameObject* look);
  static float PieceHeight(const GameObject* piece);
};

}  // namespace lido
