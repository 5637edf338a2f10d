// The desktop's input through the same path as a real window's: synthesised SDL events go
// through SdlInput into the input mapper and the engine's input, and the club's floating
// joystick, menus and shop answer them.
#ifdef LIDO_HAS_DESKTOP
#include <SDL.h>

#include <algorithm>
#include <gtest/gtest.h>

#include "app/gamepads.h"
#include "app/joystick_size.h"
#include "engine/platform/input_mapper.h"
#include "game/engine_names.h"
#include "app/sdl_input.h"
#include "tests/support/club_fixture.h"

namespace lido {
namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;  // 0..1 of the window, from the top-left
  e.tfinger.y = y;
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value * 32767.f);
  return e;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event PadRemoved(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = pad;
  return e;
}

// The small club in a 540 × 960 point window drawn at twice the density (1080 × 1920 pixels,
// the engine's screen), fed through SDL's events.
struct Window {
  test::ClubFixture club;
  InputMapper mapper{club.world.input()};
  Gamepads pads;
  SdlInput events{mapper, pads};

  Window() { events.SetSizes(540, 960, 1080, 1920); }

  void Send(const SDL_Event& e) { ASSERT_TRUE(events.Handle(e)); }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      mapper.SetStick(pads.stick());
      mapper.BeforeFrame();
      club.world.Step();
    }
  }
  Vector2 steering() const { return club.joystick->Direction(); }
  Vector2 ring() const { return club.joystick->background->anchoredPosition; }
  // A point of the window (0..1 from the top-left) moved by a number of ring radii.
  Vector2 Pushed(Vector2 at, Vector2 radii) const {
    const float r = club.RingRadius();
    return {at.x + radii.x * r / 1080.f, at.y - radii.y * r / 1920.f};
  }
};

TEST(TouchInput, OneFingerSteersAndASecondNeitherStealsTheJoystickNorLetsItGo) {
  Window w;
  const Vector2 first{0.5f, 0.75f};
  w.Send(Finger(SDL_FINGERDOWN, 11, first.x, first.y));
  w.Frame();
  const Vector2 right = w.Pushed(first, {1.f, 0.f});
  w.Send(Finger(SDL_FINGERMOTION, 11, right.x, right.y));
  w.Frame();
  EXPECT_NEAR(w.steering().x, 1.f, 1e-3f);
  const Vector2 ringWhereTheFirstLanded = w.ring();

  // A second finger lands in the joystick area and drags: the first keeps the joystick.
  w.Send(Finger(SDL_FINGERDOWN, 22, 0.2f, 0.9f));
  w.Frame();
  w.Send(Finger(SDL_FINGERMOTION, 22, 0.2f, 0.6f));
  w.Frame();
  EXPECT_EQ(w.ring(), ringWhereTheFirstLanded);
  EXPECT_NEAR(w.steering().x, 1.f, 1e-3f);
  EXPECT_NEAR(w.steering().y, 0.f, 1e-3f);
  // Its lift leaves the steering alone.
  w.Send(Finger(SDL_FINGERUP, 22, 0.2f, 0.6f));
  w.Frame();
  EXPECT_NEAR(w.steering().x, 1.f, 1e-3f);

  // The first finger's lift stops the character even while another finger is down.
  w.Send(Finger(SDL_FINGERDOWN, 33, 0.8f, 0.9f));
  w.Frame();
  w.Send(Finger(SDL_FINGERUP, 11, right.x, right.y));
  w.Frame();
  EXPECT_EQ(w.steering(), Vector2());
  // The finger still down does not take the joystick over by dragging.
  w.Send(Finger(SDL_FINGERMOTION, 33, 0.5f, 0.9f));
  w.Frame();
  EXPECT_EQ(w.steering(), Vector2());
  w.Send(Finger(SDL_FINGERUP, 33, 0.5f, 0.9f));
  w.Frame();
  EXPECT_TRUE(w.club.world.input().touches.empty());
}

TEST(TouchInput, AFingerAndTheMouseAtOnceSteerOnlyByWhicheverCameFirst) {
  Window w;
  w.Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.75f));
  w.Frame();
  // SDL's mouse made up from the finger is not the mouse.
  SDL_Event fake = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  fake.button.which = SDL_TOUCH_MOUSEID;
  w.Send(fake);
  // The real mouse presses elsewhere in the joystick area: the finger keeps the first touch.
  w.Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
  w.Send(Mouse(SDL_MOUSEMOTION, 50, 900));
  w.Frame();
  const Vector2 left = w.Pushed({0.5f, 0.75f}, {-1.f, 0.f});
  w.Send(Finger(SDL_FINGERMOTION, 7, left.x, left.y));
  w.Frame();
  EXPECT_NEAR(w.steering().x, -1.f, 1e-3f);
  ASSERT_FALSE(w.club.world.input().touches.empty());
  EXPECT_EQ(w.club.world.input().touches[0].fingerId, 0);
  w.Send(Finger(SDL_FINGERUP, 7, left.x, left.y));
  w.Send(Mouse(SDL_MOUSEBUTTONUP, 50, 900));
  w.Frame();
  EXPECT_EQ(w.steering(), Vector2());
  // With the finger gone the mouse steers: window points become pixels of the dense screen.
  w.Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 720));
  w.Frame();
  ASSERT_EQ(w.club.world.input().touches.size(), 1u);
  EXPECT_EQ(w.club.world.input().touches[0].position, Vector2(540.f, 480.f));
  w.Send(Mouse(SDL_MOUSEMOTION, 270, 720 - static_cast<int>(w.club.RingRadius() / 2.f)));
  w.Frame();
  EXPECT_NEAR(w.steering().y, 1.f, 1e-3f);
}

TEST(KeyboardInput, ArrowKeysSteerFullyAndSpaceJumps) {
  Window w;
  w.Send(Key(SDL_KEYDOWN, SDLK_LEFT));
  w.Send(Key(SDL_KEYDOWN, SDLK_SPACE));
  EXPECT_TRUE(w.club.world.input().buttonsDown.count("Jump"));
  w.Frame(2);
  EXPECT_NEAR(w.steering().x, -1.f, 1e-3f);
  w.Send(Key(SDL_KEYUP, SDLK_LEFT));
  w.Frame();
  EXPECT_EQ(w.steering(), Vector2());
}

TEST(GamepadInput, TheStickSteersThroughTheJoysticksDeadZoneAndStopsWhenThePadIsPulled) {
  Window w;
  w.mapper.joystickRadius = w.club.RingRadius();
  const float deadZone = w.club.joystick->deadZone;
  struct Case {
    Vector2 stick;  // x right, y up
    Vector2 steering;
  };
  const Case cases[] = {
      {{1.f, 0.f}, {1.f, 0.f}},
      {{0.f, -0.5f}, {0.f, -0.5f}},          // half way: half speed, as a finger half out
      {{deadZone * 0.8f, 0.f}, {0.f, 0.f}},  // inside the on-screen dead zone
      {{0.6f, 0.6f}, {0.6f, 0.6f}},
  };
  for (const Case& c : cases) {
    w.Send(Axis(3, SDL_CONTROLLER_AXIS_LEFTX, c.stick.x));
    w.Send(Axis(3, SDL_CONTROLLER_AXIS_LEFTY, -c.stick.y));  // SDL's y points down
    w.Frame(2);
    EXPECT_NEAR(w.steering().x, c.steering.x, 2e-3f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(w.steering().y, c.steering.y, 2e-3f) << c.stick.x << "," << c.stick.y;
  }
  // Unplugged while pushed: the character stops, and the mouse has the first touch again.
  w.Send(PadRemoved(3));
  w.Frame();
  EXPECT_EQ(w.steering(), Vector2());
  EXPECT_TRUE(w.club.world.input().touches.empty());
  // Another pad plugged in later steers as well.
  w.Send(Axis(4, SDL_CONTROLLER_AXIS_LEFTX, -1.f));
  w.Frame(2);
  EXPECT_NEAR(w.steering().x, -1.f, 1e-3f);
}

TEST(GamepadInput, ButtonsBecomeMenuActionsInOrder) {
  Gamepads pads;
  for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START,
                      SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}) {
    EXPECT_TRUE(pads.Handle(PadButton(1, button)));
  }
  using A = Gamepads::Action;
  EXPECT_EQ(pads.TakeActions(), (std::vector<A>{A::Down, A::Confirm, A::Settings, A::Back}));
  EXPECT_TRUE(pads.TakeActions().empty());
  EXPECT_FALSE(pads.Handle(Key(SDL_KEYDOWN, SDLK_a)));
}

// A finger pushed 5 mm steers half way on a dense phone and in a desktop window alike, and a
// push within the dead zone's millimetre steers neither.
TEST(TouchInput, TheJoysticksSizeAndDeadZoneAreMillimetresOnTheGlass) {
  struct Screen {
    Vector2 pixels;
    float pixelsPerMillimetre;
  };
  for (const Screen screen : {Screen{{1080.f, 2340.f}, 420.f / 25.4f}, Screen{{540.f, 960.f}, 96.f / 25.4f}}) {
    SCOPED_TRACE(screen.pixels.x);
    test::ClubFixture club;
    club.world.input().screenSize = screen.pixels;
    SizeJoystickForThumb(*club.joystick, screen.pixelsPerMillimetre, screen.pixels);
    club.world.Step();
    const float radius = club.joystick->background->rect().size().x * 0.5f * club.canvas->scaleFactor();
    EXPECT_NEAR(radius / screen.pixelsPerMillimetre, kJoystickRadiusMillimetres, 1e-3f);
    const Vector2 press{screen.pixels.x * 0.5f, screen.pixels.y * 0.3f};
    auto steerAfter = [&](float millimetres) {
      club.world.input().PointerDown(press);
      club.world.Step();
      club.world.input().PointerMove(press + Vector2{millimetres * screen.pixelsPerMillimetre, 0.f});
      club.world.Step();
      const float x = club.joystick->Horizontal();
      club.world.input().PointerUp();
      club.world.Step();
      return x;
    };
    EXPECT_NEAR(steerAfter(5.f), 0.5f, 1e-3f);
    EXPECT_EQ(steerAfter(club.joystick->deadZone * kJoystickRadiusMillimetres * 0.9f), 0.f);
  }
}

// A pad plugged in and pulled out through SDL itself (a virtual pad): it is opened, steers,
// rumbles with the game's vibration while the switch is on, and lets go when it goes.
TEST(GamepadInput, APadPluggedInWhilePlayingSteersRumblesAndLetsGoWhenPulled) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  struct Motor {
    int pulses = 0;
    Uint16 strongest = 0;
  } motor;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.userdata = &motor;
  desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
    auto* m = static_cast<Motor*>(self);
    m->pulses += (low || high) ? 1 : 0;
    m->strongest = std::max({m->strongest, low, high});
    return 0;
  };
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  Gamepads pads;
  auto pump = [&] {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.Handle(e);
  };
  pump();
  ASSERT_EQ(pads.count(), 1);

  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pump();
  EXPECT_NEAR(pads.stick().x, 1.f, 1e-3f);

  {
    Engine game;  // the vibration switch is the running game's
    Haptics::SetMotor([&](HapticType type) { pads.Rumble(type); });
    Haptics::Play(HapticType::RigidImpact);
    Haptics::SetHapticsActive(false);  // vibration switched off in the settings
    Haptics::Play(HapticType::RigidImpact);
    Haptics::SetMotor({});
  }
  EXPECT_EQ(motor.pulses, 1);
  EXPECT_GT(motor.strongest, 0x8000);

  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_EQ(pads.count(), 0);
  EXPECT_EQ(pads.stick(), Vector2());
  pads.CloseAll();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace lido
#endif
