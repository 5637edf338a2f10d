#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/engine_names.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine

namespace lido {

class Player;
class Seat;

// A price tag on the sand with the thing it sells hidden behind it. The character pays by
// standing on it with the finger lifted; when the price reaches 0 the thing appears, the tag
// goes away and the paths are rebuilt around the new object.
class UnlockableObject : public Behaviour {
 public:
  // The lounger the tag sells, if it sells one.
  Ref<Seat> seat;
  Ref<GameObject> disableOnUnlock;
  Ref<Player> player;
  Ref<GameObject> unlockedObject;
  // What is still to pay; 0 once bought.
  int price = 0;
  // Paid in one step once the player has it all (the next beach): nothing is paid in part, so
  // nothing paid can be lost with a save that does not keep the tag.
  bool payWhole = false;
  // The tag's visual; it swells while the character stands on it.
  GameObject* priceParent = nullptr;
  Text* priceText = nullptr;
  Ref<Collider> mCollider;

  // Bought. The tag keeps its own record rather than looking at what it sells: a tag that has
  // not woken yet has not hidden it, and a hidden zone may hide a bought lounger for a while.
  bool unlocked() const { return bought; }
  // Writing true makes the purchase final (the tag can never be paid again); false does nothing.
  void SetUnlocked(bool value);

  void SetPriceText();
  // One payment step: 2 while the player has 3 or more, else 1 while there is any money.
  void PaySeat();
  // Shows what the tag sells, without payment (a restored save, the tutorial, the last step).
  void UnlockObject();
  Routine ScanAfterFrame();
  Routine ScaleDown();

  void Awake() override;
  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Pay(int amount);
  int money() const;

  bool bought = false;
  float payTimer = 0.f;
  RoutineHandle scaleDown;
  WaitForEndOfFrame waitFrame;
};

}  // namespace lido
