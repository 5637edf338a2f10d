#pragma once

namespace engine {

class PointerEventData;

// What an interface element can answer. The event system looks for the first object, from the
// element hit upwards through its parents, with a handler for the event at hand.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// All four at once, each doing nothing unless overridden: for controls such as the joystick or
// the tap-to-play surface that want the whole press.
class IPointerHandler : public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override {}
  void OnDrag(PointerEventData&) override {}
  void OnPointerUp(PointerEventData&) override {}
  void OnPointerClick(PointerEventData&) override {}
};

}  // namespace engine
