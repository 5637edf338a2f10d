/*
 * Takes coins in small steps while the character stands on a tag, and swaps the tag for what it
 * sells once nothing is left to pay. OnTriggerStay paces the calls to PaySeat, which spends
 * through Pay and at the end runs UnlockObject, tells SeatsManager and starts the path rebuild.
 * SetUnlocked records the purchase and may run more than once for a tag, since UnlockObject and
 * ScanAfterFrame both call it.
 */
#include "game/club/unlockable_object.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/avatar/rigidbody_character.h"
#include "game/club/seats_manager.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/core/player.h"
#include "game/guests/seat.h"
#include "game/level/layers.h"

namespace lido {

namespace {
constexpr float kPayGap = 0.05f;
constexpr Vector3 kSwollen{1.5f, 1.5f, 1.5f};
constexpr float kSwellSpeed = 4.f;
constexpr float kShrinkSpeed = 5.f;
constexpr float kShrunk = 1.1f;
constexpr int kMostShrinkSteps = 1000;
}  // namespace

void UnlockableObject::Awake() {
  if (!player) player = FindObjectOfType<Player>();
  mCollider = GetComponent<Collider>();
  if (Wired(unlockedObject, *this, "unlockedObject")) {
    // Bought before it woke (a restored save reaching into a zone still hidden): keep it shown.
    if (!bought) unlockedObject->SetActive(false);
    seat = unlockedObject->GetComponent<Seat>();
  }
}

void UnlockableObject::Start() { SetPriceText(); }

void UnlockableObject::SetPriceText() {
  if (Wired(priceText, *this, "priceText")) priceText->text = FormatCount(price);
}

void UnlockableObject::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::Player)) return;
  // A shrink still running from the last exit would pull the scale back down against the swelling
  // below.
  if (scaleDown) StopRoutine(scaleDown);
  if (Wired(priceParent, *this, "priceParent")) {
    Transform& t = priceParent->transform();
    t.localScale = Vector3::MoveTowards(t.localScale, kSwollen, Time::deltaTime() * kSwellSpeed);
  }
  // Only with the finger lifted: the player is not steering across the tag on the way elsewhere.
  if (Input::GetMouseButton(0)) return;
  // The gap allows at most 20 steps a second, so at 2 coins a step no more than 40 coins.
  if (Time::time() - payTimer > kPayGap) {
    PaySeat();
    payTimer = Time::time();
  }
}

void UnlockableObject::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::Player)) return;
  if (gameObject().activeInHierarchy()) scaleDown = StartRoutine(ScaleDown());
}

void UnlockableObject::PaySeat() {
  const int balance = money();
  if (payWhole) {
    // Nothing happens until the balance covers the whole price; the test for a price above 0
    // leaves a tag with nothing to pay uncharged.
    if (balance >= price && price > 0) Pay(price);
  } else if (balance >= 3) {
    Pay(2);
  } else if (balance >= 1) {
    Pay(1);
  }
  // Tested even when this step spent nothing, so a tag priced at 0 unlocks without any money.
  if (price <= 0) {
    UnlockObject();
    if (gameObject().activeInHierarchy()) StartRoutine(ScanAfterFrame());
    if (SeatsManager::Instance) SeatsManager::Instance->NewObjectUnlocked(this);
  }
  if (Wired(player, *this, "player") && player->money < 0) player->money = 0;
  SetPriceText();
}

void UnlockableObject::Pay(int amount) {
  // Only one branch charges the player, so a step is paid once; the direct subtraction serves a
  // scene without a game manager.
  if (GameManager::Instance) {
    GameManager::Instance->OnCoinCollect(-amount);
  } else if (player) {
    player->money -= amount;
  }
  price -= amount;
}

int UnlockableObject::money() const { return Wired(player, *this, "player") ? player->money : 0; }

void UnlockableObject::UnlockObject() {
  price = 0;
  SetActiveWired(unlockedObject, true, *this, "unlockedObject");
  if (disableOnUnlock) disableOnUnlock->SetActive(false);  // optional
  SetActiveWired(priceParent, false, *this, "priceParent");
  SetUnlocked(true);
  // The character usually stands on the tag, right where the thing appears.
  if (auto* character = FindObjectOfType<RigidbodyCharacter>()) character->StepAside();
}

void UnlockableObject::SetUnlocked(bool value) {
  if (!value) return;
  bought = true;
  price = 0;
  SetActiveWired(unlockedObject, true, *this, "unlockedObject");
  if (disableOnUnlock) disableOnUnlock->SetActive(false);  // optional
  SetActiveWired(priceParent, false, *this, "priceParent");
  if (!mCollider) mCollider = GetComponent<Collider>();  // bought before it woke
  // Without its collider the tag gets no more trigger calls, which is what ends the payments.
  if (mCollider) Destroy(*mCollider);
}

// The new object stands in the way from the next frame on; the paths are rebuilt once it does.
Routine UnlockableObject::ScanAfterFrame() {
  co_await waitFrame;
  if (SeatsManager::Instance) SeatsManager::Instance->RescanGraph();
  if (mCollider) Destroy(*mCollider);
  SetUnlocked(true);
}

Routine UnlockableObject::ScaleDown() {
  if (!Wired(priceParent, *this, "priceParent")) co_return;
  Transform& t = priceParent->transform();
  int counter = 0;
  // From 1.5 the scale reaches 1.1 in about 0.14 s, then snaps to 1. The step limit ends the loop
  // if the scale stops moving, as when the frame time is 0.
  while (t.localScale.x > kShrunk && counter < kMostShrinkSteps) {
    counter += 1;
    t.localScale = Vector3::MoveTowards(t.localScale, Vector3::one(), Time::deltaTime() * kShrinkSpeed);
    co_await waitFrame;
  }
  t.localScale = Vector3::one();
}

}  // namespace lido
