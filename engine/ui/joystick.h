#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector2.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };

// The on-screen joystick control: a ring (`background`) with a handle inside. While a pointer
// is pressed on the joystick's area, the input is (pointer − ring centre) / (ring radius ×
// canvas scale): zero within the dead zone, normalised beyond 1, so it stays in the unit
// circle. The handle follows the input within handleRange of the ring's radius. Variants
// override the pointer handlers and HandleInput.
class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  float handleRange = 1.f;
  float deadZone = 0.f;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  Ref<RectTransform> background;
  Ref<RectTransform> handle;

  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  // The raw input, before snapping.
  Vector2 input() const { return input_; }

  void OnAttached() override;
  void Start() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  // Applies the dead zone and the unit-circle limit to the input.
  virtual void HandleInput(float magnitude, Vector2 normalised, Vector2 radius, const Camera* camera);
  // A screen point in the anchored coordinates of the ring inside the joystick's area.
  Vector2 ScreenPointToAnchoredPosition(Vector2 screenPosition) const;

  Ref<RectTransform> baseRect;
  Ref<Canvas> canvas;
  Vector2 input_;

 private:
  void FormatInput();
  float SnapFloat(float value, AxisOptions snapAxis) const;
  bool Ready() const;
};

}  // namespace engine
