#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop_options.h"
#include "app/gamepads.h"
#include "engine/platform/input_mapper.h"
#include "engine/platform/input_script.h"
#include "engine/render/png_file.h"
#include "game/engine_names.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class AudioSystem;
class Engine;
class RenderModule;
class Renderer;
}  // namespace engine

namespace lido {

class SdlInput;

// The desktop game's window: opens an SDL window with an OpenGL context, draws the engine's
// frames into it, plays its sounds, writes the player's mouse, fingers and keys into the
// engine's input and paces the frames at the engine's target frame rate with vertical sync
// off (unless the game asks for it). Escape, closing the window, the system's end of the app
// and SIGINT, SIGTERM or SIGHUP quit after Engine::ApplicationQuit; losing the focus, being
// minimised or sent to the background calls Engine::ApplicationPause (the game saves there).
// F11 switches full screen; F12 saves a screenshot.
//
//   DesktopApp app(options);
//   if (!app.ok()) { report app.error(); }
//   return app.Run(engine, [&] { /* per frame, before the engine's frame */ });
class DesktopApp {
 public:
  explicit DesktopApp(DesktopOptions options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Whether the window and its OpenGL context are up; error() says why not.
  bool ok() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }
  // Whether the context is OpenGL ES 3 rather than desktop OpenGL 3.3 core.
  bool gles() const { return gles_; }

  // Runs frames until the player quits (or the requested screenshot is written). Returns the
  // process exit status: 0, or 1 when the screenshot could not be written. On the desktop it
  // loops and paces the frames itself; in a browser the page's animation frames call the same
  // step, and Run does not return (the page is the game's whole life).
  int Run(Engine& engine, const std::function<void()>& perFrame = {});
  // One frame of dt seconds without pacing (benchmarks and tests): events, `beforeFrame`,
  // input, the engine's frame with its drawing, the requested screenshot and the swap. False
  // once the player asked to quit or the requested screenshot is taken.
  bool Step(Engine& engine, float dt, const std::function<void()>& beforeFrame = {});
  // Quits at the start of the next step, as closing the window does (the game saves).
  void RequestQuit() { quitRequested_ = true; }
  // Run returns before the next frame without quitting, so that another engine (the next
  // beach's club) can be run in the same window. In a browser the page is loaded again.
  void EndRun();
  bool quit() const { return quit_; }
  // The page went out of sight or came back (browser): the game saves as it goes.
  void PageHidden(bool hidden);

  // Attaches the renderer and audio to an engine (Run and Step do it on first use).
  void Attach(Engine& engine);
  Renderer& renderer() { return *renderer_; }
  AudioSystem* audio() { return audioLife_.expired() ? nullptr : audio_; }
  InputMapper* input() { return input_.get(); }
  Gamepads& gamepads() { return gamepads_; }
  int drawableWidth() const { return drawableWidth_; }
  // The screen's density in framebuffer pixels per millimetre; 0 when the display does not say.
  float pixelsPerMillimetre() const { return pixelsPerMillimetre_; }
  int drawableHeight() const { return drawableHeight_; }
  // Writes the last drawn frame as a PNG: into a new file only, or (`how` Replace) in place of
  // a file that the command line's checks let it replace.
  bool Screenshot(const std::filesystem::path& file, PngFile how = PngFile::CreateNew);

 private:
  // Opens the window with a desktop 3.3 core or an ES 3.0 context; false, with SDL's reason in
  // `why` and no window left, when the driver has none of that kind.
  bool OpenWindow(bool es, std::string& why);
  void PumpEvents(Engine& engine);
  void UpdateDrawableSize(Engine& engine);
  void ToggleFullscreen();
  void FollowDrawableSize(Engine& engine);
  void SaveScreenshotToFolder();
  void Quit(Engine& engine);
  // A key from the keyboard or a script: Escape quits, F11 switches full screen, F12 saves a
  // screenshot; every key also goes to the game's input.
  void Key(Engine& engine, KeyCode key, bool pressed);
  // Before the engine's frame: the script's touches and keys of this frame; a "quit" ends the
  // game here. Returns the screenshots to write after the frame.
  std::vector<std::string> PlayScript(Engine& engine);
  void Record(InputScript::Event event);
  void RecordEvent(const SDL_Event& event);
  // A screenshot run, a script and a recording step a fixed 1/60 s per frame.
  bool clockFixed() const;
  void Pause(Engine& engine, bool paused);
  // One frame of Run: the time since the last one (a fixed 1/60 s for screenshots, scripts and
  // recordings), then Step. False once the game ends.
  bool LoopFrame();
#ifdef __EMSCRIPTEN__
  static void BrowserFrame(void* app);
#endif

  DesktopOptions options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputMapper> input_;
  Gamepads gamepads_;
  std::unique_ptr<SdlInput> events_;
  Engine* attached_ = nullptr;
  RenderModule* renderModule_ = nullptr;
  std::weak_ptr<void> renderModuleLife_;
  AudioSystem* audio_ = nullptr;
  std::weak_ptr<void> audioLife_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  float pixelsPerMillimetre_ = 0.f;
  int swapInterval_ = -1;
  // The window's size before it went full screen, to go back to.
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  int windowedX_ = 0;
  int windowedY_ = 0;
  int frames_ = 0;
  std::optional<InputScriptPlayer> scriptPlayer_;
  std::optional<InputScript> recording_;
  bool gles_ = false;
  bool quit_ = false;
  bool quitRequested_ = false;
  bool endRun_ = false;
  // What Run plays: its engine, what it does before each frame, and when the last frame began.
  Engine* running_ = nullptr;
  std::function<void()> perFrame_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  bool paused_ = false;
  bool screenshotFailed_ = false;
  bool screenshotWanted_ = false;
  bool mouseHeld_ = false;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace lido
