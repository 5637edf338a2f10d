/*
 * Sorts SDL events into mouse, finger and key calls on the input mapper and passes the rest on to
 * the gamepads. Handle is the way in, and its result tells the caller whether the event counted as
 * input. Pointer positions are scaled with the sizes last given to SetSizes, so those must be set
 * before the first pointer event and again whenever the window or its framebuffer changes size.
 */
#include "app/sdl_input.h"

#include <SDL.h>

#include "app/gamepads.h"
#include "engine/platform/input_mapper.h"
#include "game/engine_names.h"

namespace lido {

namespace {

KeyCode ToKeyCode(SDL_Keycode key) {
  // Counts on KeyCode's letters being consecutive, as SDL's are: SDLK_c is SDLK_a + 2, so it
  // becomes KeyCode::A + 2. The digits below work the same way from Alpha0.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F12: return KeyCode::F12;
    default: return KeyCode::None;
  }
}

}  // namespace

KeyCode SdlInput::KeyOf(int sdlKey) { return ToKeyCode(static_cast<SDL_Keycode>(sdlKey)); }

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
}

Vector2 SdlInput::ToPixels(float windowX, float windowY) const {
  // Window points, top-left origin, to framebuffer pixels from the bottom-left: on a
  // high-density screen one point is several pixels.
  const float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.f;
  // A size not yet set is 0; the scale then stays 1 instead of dividing by zero.
  const float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.f;
  // With an 800x600 window on a 1600x1200 framebuffer both scales are 2, so the point (100, 50)
  // becomes (200, 1200 - 100) = (200, 1100).
  return {windowX * sx, static_cast<float>(drawableHeight_) - windowY * sy};
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can report a touch as a mouse event too, under this id. Without the check one finger
      // would press twice, here and through SDL_FINGERDOWN. Other buttons reach no mapper call but
      // still count as input.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        mapper_.MouseDown(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) mapper_.MouseUp();
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        mapper_.MouseMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers come in 0..1 of the window, top-left origin.
      const Vector2 p{e.tfinger.x * static_cast<float>(drawableWidth_),
                      (1.f - e.tfinger.y) * static_cast<float>(drawableHeight_)};
      if (e.type == SDL_FINGERDOWN) mapper_.FingerDown(e.tfinger.fingerId, p);
      if (e.type == SDL_FINGERMOTION) mapper_.FingerMove(e.tfinger.fingerId, p);
      if (e.type == SDL_FINGERUP) mapper_.FingerUp(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN: {
      // SDL sends further key-downs while a key is held; only the first may reach the mapper, so
      // that one press stays one press.
      if (e.key.repeat) return true;
      const KeyCode code = ToKeyCode(e.key.keysym.sym);
      if (code != KeyCode::None) mapper_.KeyDown(code);
      return true;
    }
    case SDL_KEYUP: {
      const KeyCode code = ToKeyCode(e.key.keysym.sym);
      if (code != KeyCode::None) mapper_.KeyUp(code);
      return true;
    }
    default: return gamepads_.Handle(e);
  }
}

}  // namespace lido
