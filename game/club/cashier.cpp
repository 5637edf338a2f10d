#include "game/club/cashier.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/physics/collider.h"

#if __has_include("game/util/tamsel_games_utils.h")
#include "game/util/tamsel_games_utils.h"
#define LIDO_CASHIER_HAS_TAMSEL_UTILS 1
#else
#define LIDO_CASHIER_HAS_TAMSEL_UTILS 0
#endif

namespace lido {
namespace {

Vector3 Sway(Vector3 from, Vector3 to, float height, float t) {
#if LIDO_CASHIER_HAS_TAMSEL_UTILS
  return TamselGames::Utils::TamselGamesUtils::Parabola(from, to, height, t);
#else
  // The studio's parabola: a straight line with an arc on top that is `height` at half way.
  const Vector3 p = Vector3::Lerp(from, to, t);
  const float arc = -4.f * height * t * t + 4.f * height * t;
  return {p.x, Mathf::Lerp(from.y, to.y, t) + arc, p.z};
#endif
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

void Cashier::OnTriggerExit(Collider& other) {
  if (workerLayer.Contains(other.gameObject().layer)) isOccupied = false;
}

}  // namespace lido
