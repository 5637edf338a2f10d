#include "app/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "app/desktop_app.h"
#include "app/gamepad_menu.h"
#include "app/joystick_size.h"
#include "app/web_page.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/avatar/floating_joystick.h"
#include "game/avatar/stackmanager.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/level/club_scene.h"
#include "game/level/level.h"
#include "game/autoplay/autoplay_player.h"
#include "tools/lido/club_recorder.h"
#include "tools/lido/options.h"
#include "tools/lido/run_stats.h"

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

int RunGameWindow(const Level& level, const Options& options, const InputScript* script, RunStats& stats,
                  const std::function<std::optional<Level>(int beach)>& beaches) {
  // Every error line of the run counts: the window's start and the club's (a missing save).
  const int errorsBefore = Log::errorCount();
  DesktopOptions window = DesktopOptions::From(options);
  window.inputScript = script;
  DesktopApp app(window);
  if (!app.ok()) {
    std::cerr << "lido: cannot open the game window (" << app.error() << "); try --headless\n";
    return 1;
  }
  stats.seed = options.seed;
  Random::InitState(options.seed);
#ifndef NDEBUG
  // A debug build of the desktop game answers the stack's development keys.
  Stackmanager::developmentKeys = true;
#endif
  std::optional<long long> frameLimit = options.frames;
  if (options.minutes) frameLimit = static_cast<long long>(*options.minutes * 60.0 * 60.0 + 0.5);
  const auto wallStart = std::chrono::steady_clock::now();
  auto wallSeconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  };
  long long frames = 0;
  double nextSample = 0.0;
  double runSeconds = 0.0;
  bool botLetGo = false;
  const Level* playing = &level;
  std::optional<Level> nextLevel;
  int status = 0;
  bool saveFailed = false;

  while (true) {
    std::optional<int> beachWanted;
    {
      Engine engine;
      ClubScene club = BuildClubScene(engine, *playing);
      // Only a run that writes a summary or a report watches the club: the recorder keeps the
      // log's lines for itself, off the terminal.
      std::optional<ClubRecorder> recorder;
      if (!options.summary.empty() || !options.report.empty()) recorder.emplace(club, stats, runSeconds);
      std::unique_ptr<AutoplayPlayer> bot;
      if (options.bot && !botLetGo) bot = std::make_unique<AutoplayPlayer>(club, engine.input());
      app.Attach(engine);
      GamepadMenu menu(engine, club, *app.input());
      const WebPage page(app, engine, club);
      status = app.Run(engine, [&] {
        const double t = runSeconds + engine.time().time;
        // What the last frame did, then this frame's input.
        if (recorder && frames > 0) {
          recorder->AfterFrame(t);
          if (t + 1e-9 >= nextSample) {
            recorder->Sample(t);
            nextSample += 1.0;
          }
        }
        // The player went to another beach: its club is built in place of this one.
        if (const std::optional<int> wanted = GameManager::TakeBeachRequest(); wanted && beaches) {
          beachWanted = wanted;
          app.EndRun();
          return;
        }
        if (frameLimit && frames >= *frameLimit) {
          app.RequestQuit();
          return;
        }
        ++frames;
        if (FloatingJoystick* joystick = club.joystick.get()) {
          SizeJoystickForThumb(*joystick, app.pixelsPerMillimetre(), engine.input().screenSize);
        }
        app.input()->joystickRadius = JoystickRadius(club.joystick.get());
        // The focus shows while the player plays with a pad; a touch or the mouse takes it away.
        const bool padInUse = app.gamepads().count() > 0 && engine.input().lastDevice == InputDevice::Gamepad;
        menu.Apply(app.gamepads().TakeActions(), padInUse);
        if (bot && options.botUntil && t >= *options.botUntil * 60.0) {
          bot->LetGo();
          bot.reset();
          botLetGo = true;
        }
        if (bot) bot->BeforeFrame();
      });
      const double t = runSeconds + engine.time().time;
      if (recorder) {
        recorder->Sample(t);
        recorder->Finish(t, frames, wallSeconds(), !beachWanted);
      }
      // The quit saves; when that failed the player must hear of it.
      saveFailed = club.player && club.player->lastSaveFailed();
      runSeconds = t;
    }
    if (!beachWanted || app.quit() || status != 0) break;
    nextLevel = beaches(*beachWanted);
    if (!nextLevel) break;
    playing = &*nextLevel;
  }
  stats.errorLines = Log::errorCount() - errorsBefore;
  if (saveFailed) {
    std::cerr << "lido: the progress could not be saved (see the log in the data folder)\n";
    return 1;
  }
  return status;
}

namespace {

// The message box is as wide as its longest line: words wrapped at this many characters keep
// it inside a phone-sized window.
constexpr std::size_t kMessageColumns = 40;

std::string WrapWords(const std::string& text, std::size_t columns) {
  std::string wrapped;
  std::size_t lineLength = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    if (lineLength > 0 && lineLength + 1 + word.size() > columns) {
      wrapped += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      wrapped += ' ';
      ++lineLength;
    }
    wrapped += word;
    lineLength += word.size();
    at = end + 1;
  }
  return wrapped;
}

}  // namespace

void ShowStartProblem(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lido", WrapWords(text, kMessageColumns).c_str(), nullptr);
}

}  // namespace lido
