/*
 * Each LateUpdate projects the goal to the viewport and, if it is out of view, places and turns
 * the arrow on an inset edge. The arrow's pixel box is then slid off the boxes that must stay
 * readable, and the shift is turned back into canvas units. One flag carries the outcome, down to
 * a slide that finds no room. Goal and window tests come first, so nothing is measured when they
 * already hide the arrow.
 */
#include "game/presentation/edge_pointer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/presentation/clear_boxes.h"
#include "game/presentation/screen_boxes.h"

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
  // A goal straight behind the centre gives no direction, so the arrow points down.
  if (d.sqrMagnitude() < 1e-8f) d = Vector2{0.f, -1.f};
  // Out along d until the inset rectangle's edge.
  const float half = 0.5f - margin;
  const float sx = std::abs(d.x) > 1e-6f ? half / std::abs(d.x) : 1e9f;
  const float sy = std::abs(d.y) > 1e-6f ? half / std::abs(d.y) : 1e9f;
  // The nearer edge wins. With margin 0.08, a goal in front at (1.5, 0.5) gives d (1, 0) and s
  // 0.42, so the place is (0.92, 0.5) and the turn is -90 degrees, pointing right.
  const float s = std::min(sx, sy);
  place = Vector2{0.5f + d.x * s, 0.5f + d.y * s};
  // The arrow is drawn pointing up; turn it counter-clockwise onto d.
  degrees = std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90.f;
  return true;
}

bool EdgePointer::SlideClear(Rect& box, const std::vector<Rect>& clear, const Rect& bounds) {
  constexpr float kGap = 4.f;
  // Leaving one box can land on another, so it tries again, with a limit because two boxes could
  // push it back and forth.
  for (int round = 0; round < 8; ++round) {
    const auto hit =
        std::find_if(clear.begin(), clear.end(), [&](const Rect& c) { return ScreenBoxes::Overlap(box, c); });
    if (hit == clear.end()) return true;
    // The smallest step that clears this box and stays inside the bounds: up, down, left or right.
    const Vector2 steps[4] = {{0.f, hit->yMax() + kGap - box.y},
                              {0.f, hit->y - kGap - box.yMax()},
                              {hit->x - kGap - box.xMax(), 0.f},
                              {hit->xMax() + kGap - box.x, 0.f}};
    bool moved = false;
    Vector2 best;
    for (const Vector2& step : steps) {
      const Rect next{box.x + step.x, box.y + step.y, box.width, box.height};
      if (next.x < bounds.x || next.y < bounds.y || next.xMax() > bounds.xMax() || next.yMax() > bounds.yMax())
        continue;
      // A box spanning y 100 to 150 against one from 140 to 160 needs 64 up or 14 down, so down is
      // preferred if it fits.
      if (!moved || step.sqrMagnitude() < best.sqrMagnitude()) best = step;
      moved = true;
    }
    if (!moved) return false;
    box.x += best.x;
    box.y += best.y;
  }
  // The eighth move has not been tested yet.
  return !ScreenBoxes::CoversAny(box, clear);
}

void EdgePointer::LateUpdate() {
  if (!arrow) return;
  Vector2 place;
  float degrees = 0.f;
  bool off = hasGoal_ && camera && EdgePlace(camera->WorldToViewportPoint(goal_), margin, place, degrees);
  for (const Ref<GameObject>& window : hideWhileOpen) off = off && !(window && window->activeInHierarchy());
  GameObject& look = arrow->gameObject();
  if (off) {
    arrow->anchorMin = place;
    arrow->anchorMax = place;
    // Last frame's shift is removed before measuring, so shifts do not add up.
    arrow->anchoredPosition = {};
    arrow->transform().SetLocalEulerAngles({0.f, 0.f, degrees});
    const Vector2 screen = camera->pixelRect().size();
    clear_.clear();
    if (keepClear) {
      const std::vector<Rect>& elements = keepClear->Elements();
      clear_.insert(clear_.end(), elements.begin(), elements.end());
    }
    if (auto box = ScreenBoxes::Overlay(keepClearToo)) clear_.push_back(*box);
    if (keepClear) {
      const std::vector<Rect>& labels = keepClear->Labels();
      clear_.insert(clear_.end(), labels.begin(), labels.end());
    }
    if (!clear_.empty()) {
      if (!look.activeSelf()) look.SetActive(true);  // its box is measured while shown
      std::optional<Rect> box = ScreenBoxes::Overlay(arrow);
      if (box) {
        const Rect start = *box;
        const Rect bounds{0.f, 0.f, screen.x, screen.y};
        if (SlideClear(*box, clear_, bounds)) {
          // The shift is in pixels, anchoredPosition in canvas units: 30 pixels at a scale factor
          // of 1.5 become 20.
          arrow->anchoredPosition = (Vector2{box->x, box->y} - Vector2{start.x, start.y}) / PixelsPerUnit();
        } else {
          off = false;
        }
      }
    }
  }
  if (look.activeSelf() != off) look.SetActive(off);
}

float EdgePointer::PixelsPerUnit() const {
  const Canvas* canvas = arrow ? arrow->gameObject().GetComponentInParent<Canvas>() : nullptr;
  // Without a usable scale, pixels count as units, which also avoids dividing by zero.
  return canvas && canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
}

}  // namespace lido
