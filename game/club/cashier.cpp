/*
 * Each frame places the object on a parabola from its starting point to one three units along
 * world forward, at progress t, and keeps an occupied flag from trigger contacts on the worker
 * layers.
 */
#include "game/club/cashier.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/physics/collider.h"
#include "game/engine_names.h"

#include "game/util/tamsel_games_utils.h"

namespace lido {
namespace {

Vector3 Sway(Vector3 from, Vector3 to, float height, float t) {
  return TamselGames::Utils::TamselGamesUtils::Parabola(from, to, height, t);
}

}  // namespace

void Cashier::Start() {
  st = transform().position();
  end = st + Vector3::forward() * 3.f;
}

void Cashier::Update() { transform().SetPosition(Sway(st, end, h, t)); }

void Cashier::OnTriggerStay(Collider& other) {
  if (workerLayer.Contains(other.gameObject().layer)) isOccupied = true;
}

// One worker leaving clears the flag even if another remains, until that one's next stay callback
// sets it again.
void Cashier::OnTriggerExit(Collider& other) {
  if (workerLayer.Contains(other.gameObject().layer)) isOccupied = false;
}

}  // namespace lido
