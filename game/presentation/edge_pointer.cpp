#include "game/presentation/edge_pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace lido {

void EdgePointer::SetGoal(Vector3 goal) {
  goal_ = goal;
  hasGoal_ = true;
}

bool EdgePointer::showing() const { return arrow && arrow->gameObject().activeSelf(); }

bool EdgePointer::EdgePlace(Vector3 v, float margin, Vector2& place, float& degrees) {
  const bool inFront = v.z > 0.f;
  if (inFront && v.x >= margin && v.x <= 1.f - margin && v.y >= margin && v.y <= 1.f - margin) return false;
  // From the middle of the screen towards the goal; a goal behind the camera projects mirrored.
  Vector2 d{v.x - 0.5f, v.y - 0.5f};
  if (!inFront) d = Vector2{-d.x, -d.y};
  if (d.sqrMagnitude() < 1e-8f) d = Vector2{0.f, -1.f};
  // Out along d until the inset rectangle's edge.
  const float half = 0.5f - margin;
  const float sx = std::abs(d.x) > 1e-6f ? half / std::abs(d.x) : 1e9f;
  const float sy = std::abs(d.y) > 1e-6f ? half / std::abs(d.y) : 1e9f;
  const float s = std::min(sx, sy);
  place = Vector2{0.5f + d.x * s, 0.5f + d.y * s};
  // The arrow is drawn pointing up; turn it counter-clockwise onto d.
  degrees = std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90.f;
  return true;
}

void EdgePointer::LateUpdate() {
  if (!arrow) return;
  Vector2 place;
  float degrees = 0.f;
  const bool off = hasGoal_ && camera && EdgePlace(camera->WorldToViewportPoint(goal_), margin, place, degrees);
  GameObject& look = arrow->gameObject();
  if (look.activeSelf() != off) look.SetActive(off);
  if (!off) return;
  arrow->anchorMin = place;
  arrow->anchorMax = place;
  arrow->anchoredPosition = {};
  arrow->transform().SetLocalEulerAngles({0.f, 0.f, degrees});
}

}  // namespace lido
