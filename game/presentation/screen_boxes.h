#pragma once

#include <optional>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/ui/rect.h"
#include "game/engine_names.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine

namespace lido {

// Where things are drawn on the screen, as boxes in pixels (y up): an element of the screen
// overlay, or a label in the world seen through the camera. The screen's own helpers (the hint
// strip, the edge pointer) use them to keep clear of what the player needs to read.
class ScreenBoxes {
 public:
  // The box around a shown overlay element (turned or not); none when it is hidden.
  static std::optional<Rect> Overlay(const RectTransform* element);
  // The box around a world label the camera shows; none when it is hidden, empty, behind the
  // camera or off the screen.
  static std::optional<Rect> World(const Text* label, const Camera* camera, Vector2 screen);
  // The two halves of World: whether the label is drawn at all (shown, with letters that can
  // be seen), and the box round its corners once the camera has put them on the screen (none
  // when a corner is behind the camera or the box is off the screen).
  static bool Drawn(const Text* label);
  static std::optional<Rect> OnScreen(const Vector3 (&screenCorners)[4], Vector2 screen);
  // How tall one em of a label is on the screen, in pixels: its font size as the overlay's
  // scale or the camera's view of the world shows it, from its bottom edge to its top (a label
  // lying on the sand is seen shortened). 0 when it is hidden or behind the camera. An overlay
  // label is measured at its own size; the drawn size may be larger by the text size.
  static float LetterHeight(const Text* label, const Camera* camera);
  // Boxes that share more than `touch` pixels both ways.
  static bool Overlap(const Rect& a, const Rect& b, float touch = 0.f);
  // Whether `box` overlaps any of the world labels' or elements' boxes.
  static bool CoversAny(const Rect& box, const std::vector<Rect>& others, float touch = 0.f);
};

}  // namespace lido
