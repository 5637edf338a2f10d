/*
 * Opens the window from the command line's settings, builds the club in an engine and runs both
 * until the window's loop returns. Before the frames, a callback sizes the joystick, tells the
 * input its radius, applies the gamepad's menu actions and lets the bot move its finger, in that
 * order. The exit status is 1 if the window did not open or the last save failed, otherwise the
 * loop's own.
 */
#include "app/game_window.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/desktop_app.h"
#include "app/gamepad_menu.h"
#include "app/joystick_size.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/avatar/floating_joystick.h"
#include "game/avatar/stackmanager.h"
#include "game/core/player.h"
#include "game/level/club_scene.h"
#include "game/level/level.h"
#include "tools/lido/autoplay_player.h"
#include "tools/lido/options.h"

namespace lido {

namespace {

// The floating joystick ring's radius in screen pixels, for the gamepad's stick to push it by.
float JoystickRadius(const FloatingJoystick* joystick) {
  // The ring's width is in canvas units, so half of it times the canvas scale gives pixels: 200
  // units at scale 1.5 make a radius of 150. With no joystick, ring or canvas the result is 0.
  const RectTransform* ring = joystick ? joystick->background.get() : nullptr;
  const Canvas* canvas = ring ? ring->canvas() : nullptr;
  return canvas ? ring->rect().size().x * 0.5f * canvas->scaleFactor() : 0.f;
}

}  // namespace

int RunGameWindow(const Level& level, const Options& options, const InputScript* script) {
  DesktopOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  window.gles = options.gles;
  window.screenshotFile = options.screenshot;
  // Zero or less keeps the default frame of DesktopOptions.
  if (options.afterFrames > 0) window.screenshotAfterFrames = static_cast<int>(options.afterFrames);
  window.inputScript = script;
  window.inputScriptFolder = std::filesystem::path(options.inputScript).parent_path();
  window.recordInput = options.recordInput;
  DesktopApp app(window);
  if (!app.ok()) {
    std::cerr << "lido: cannot open the game window (" << app.error() << "); try --headless\n";
    return 1;
  }
  // Seeded before the club is built, so that random draws made while building follow from the seed
  // too.
  Random::InitState(options.seed);
#ifndef NDEBUG
  // A debug build of the desktop game answers the stack's development keys.
  Stackmanager::developmentKeys = true;
#endif
  Engine engine;
  ClubScene club = BuildClubScene(engine, level);
  std::unique_ptr<AutoplayPlayer> bot;
  if (options.bot) bot = std::make_unique<AutoplayPlayer>(club, engine.input());
  app.Attach(engine);
  // Declared after the app, the engine and the club, so it is destroyed first: its destructor
  // still writes to the focused row's transform.
  GamepadMenu menu(engine, club, *app.input());
  const int status = app.Run(engine, [&] {
    if (FloatingJoystick* joystick = club.joystick.get()) {
      // Runs each time so that a changed screen size or density is followed, and before the radius
      // is read below, which would otherwise be that of the old ring.
      SizeJoystickForThumb(*joystick, app.pixelsPerMillimetre(), engine.input().screenSize);
    }
    app.input()->joystickRadius = JoystickRadius(club.joystick.get());
    menu.Apply(app.gamepads().TakeActions());
    // botUntil counts minutes of engine time: 2.5 hands over at 150 seconds. LetGo comes before
    // the reset because the bot is gone afterwards.
    if (bot && options.botUntil && engine.time().time >= *options.botUntil * 60.0) {
      bot->LetGo();
      bot.reset();
    }
    if (bot) bot->BeforeFrame();
  });
  // The quit saves; when that failed the player must hear of it.
  if (club.player && club.player->lastSaveFailed()) {
    std::cerr << "lido: the progress could not be saved (see the log in the data folder)\n";
    return 1;
  }
  return status;
}

// The box has no parent window, and SDL allows it even before SDL_Init, so it works when the game
// window never opened.
void ShowStartProblem(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lido", text.c_str(), nullptr);
}

}  // namespace lido
