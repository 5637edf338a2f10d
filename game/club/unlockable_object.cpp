#include "game/club/unlockable_object.h"

namespace lido {

void UnlockableObject::UnlockObject() {
  price = 0;
  if (unlockedObject) unlockedObject->SetActive(true);
  if (disableOnUnlock) disableOnUnlock->SetActive(false);
  if (priceParent) priceParent->SetActive(false);
}

}  // namespace lido
