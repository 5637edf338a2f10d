#include "tools/lido/headless_run.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/input_mapper.h"
#include "engine/platform/input_script.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/level/club_scene.h"
#include "game/autoplay/autoplay_player.h"
#include "tools/lido/club_recorder.h"
#include "tools/lido/progress_bar.h"

namespace lido {

namespace {
constexpr float kFrame = 1.f / 60.f;

// Plays the script's events of one frame; true when it quits there. Screenshots need the window.
bool PlayScript(InputScriptPlayer& script, long long frame, InputMapper& mapper, float height) {
  // Turns the script's y over: with a height of 960, y = 100 becomes 860, while x stays as it is.
  const auto toPixels = [height](Vector2 at) { return Vector2{at.x, height - at.y}; };
  bool quit = false;
  for (const InputScript::Event* e : script.BeforeFrame(frame, mapper, toPixels)) {
    if (e->kind == InputScript::Event::Kind::Key) {
      // Escape ends the run, but its key event and the rest of this frame's events are still
      // passed to the mapper before the function returns.
      if (e->pressed && e->key == KeyCode::Escape) quit = true;
      e->pressed ? mapper.KeyDown(e->key) : mapper.KeyUp(e->key);
    }
    if (e->kind == InputScript::Event::Kind::Quit) quit = true;
  }
  return quit;
}

}  // namespace

RunStats HeadlessRun::Run(std::FILE* progress, const std::function<bool()>& stop) {
  RunStats stats;
  stats.seed = options_.seed;
  // Every error line of the run counts, the club's start (a missing save) included.
  const int errorsBefore = Log::errorCount();
  Random::InitState(options_.seed);
  const auto wallStart = std::chrono::steady_clock::now();
  auto wallSeconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  };

  std::optional<long long> frameLimit = options_.frames;
  if (options_.minutes) frameLimit = static_cast<long long>(*options_.minutes * 60.0 * 60.0 + 0.5);

  const Level* level = &level_;
  std::optional<Level> nextLevel;
  long long frames = 0;
  double runSeconds = 0.0;
  double nextSample = 0.0;
  std::optional<ProgressBar> bar;
  if (progress) bar.emplace(progress);
  bool botLetGo = false;
  while (true) {
    std::optional<int> beachWanted;
    {
      Engine engine;
      ClubScene club = BuildClubScene(engine, *level);
      ClubRecorder recorder(club, stats, runSeconds);
      std::unique_ptr<AutoplayPlayer> bot;
      if (options_.bot && !botLetGo) bot = std::make_unique<AutoplayPlayer>(club, engine.input());
      // A script plays through the mapper the window uses, so its keys steer as they do there.
      const float height = static_cast<float>(options_.windowHeight);
      InputMapper mapper(engine.input());
      std::optional<InputScriptPlayer> script;
      if (script_) {
        engine.input().screenSize = {static_cast<float>(options_.windowWidth), height};
        script.emplace(*script_);
      }

      while (!frameLimit || frames < *frameLimit) {
        if (stop && stop()) break;
        const double before = runSeconds + engine.time().time;
        if (bot && options_.botUntil && before >= *options_.botUntil * 60.0) {
          // The player puts the phone down; the club runs on by itself.
          bot->LetGo();
          bot.reset();
          botLetGo = true;
        }
        if (bot) bot->BeforeFrame();
        if (script) {
          if (script->finished() && !frameLimit) break;
          if (PlayScript(*script, frames, mapper, height)) break;
          mapper.BeforeFrame();
        }
        engine.Frame(kFrame);
        ++frames;
        const double t = runSeconds + engine.time().time;
        recorder.AfterFrame(t);
        if (t + 1e-9 >= nextSample) {
          recorder.Sample(t);
          nextSample += 1.0;
          // Not while the loading screen restores a saved club: the counts would be a fresh club's.
          if (bar && recorder.watching()) {
            const double fraction = frameLimit ? static_cast<double>(frames) / static_cast<double>(*frameLimit) : -1.0;
            bar->Update(fraction, recorder.ClubSeconds(t), club.player->money, recorder.loungersUnlocked(),
                        recorder.loungersTotal());
          }
        }
        if (!options_.speedMax) {
          // Hold the game to X times real time.
          const double due = t / options_.speed;
          const double ahead = due - wallSeconds();
          if (ahead > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        }
        // The player went to another beach: its club is built in place of this one.
        if (const std::optional<int> wanted = GameManager::TakeBeachRequest(); wanted && beaches_) {
          beachWanted = wanted;
          break;
        }
      }
      const double t = runSeconds + engine.time().time;
      if (beachWanted) {
        // The beach left was saved as the player left it.
        recorder.Sample(t);
        recorder.Finish(t, frames, wallSeconds(), false);
        runSeconds = t;
      } else {
        // Quitting saves, as when the player closes the app.
        engine.ApplicationQuit();
        progressSaved_ = !(club.player && club.player->lastSaveFailed());
        recorder.Sample(t);
        recorder.Finish(t, frames, wallSeconds());
      }
    }
    if (!beachWanted) break;
    nextLevel = beaches_(*beachWanted);
    if (!nextLevel) {
      Log::Error("Beach " + std::to_string(*beachWanted) + " has no level to play; the run ends");
      break;
    }
    level = &*nextLevel;
  }
  if (bar) bar->Finish();
  stats.errorLines = Log::errorCount() - errorsBefore;
  return stats;
}

}  // namespace lido
