#include "app/desktop_app.h"

#include "app/sdl_input.h"
#include "app/window_icon.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/render/gl.h"
#include "engine/platform/haptics.h"
#include "engine/render/renderer.h"
#include "game/engine_names.h"
#include "game/core/installed_data.h"
#include "game/core/language.h"
#include "game/core/product.h"
#include "game/level/level_loader.h"
#include "game/models/club_art.h"
#include "game/models/club_sounds.h"
#include "game/presentation/screenshot_notice.h"

namespace lido {

namespace {

constexpr int kMinimumWindowSize = 360;

#ifdef __EMSCRIPTEN__
// A web page is left by closing its tab, never from inside: Escape would only freeze it.
constexpr bool kEscapeQuits = false;
#else
constexpr bool kEscapeQuits = true;
#endif

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
  return text;
}

// Whether the kernel knows a sound card (ALSA lists each as /proc/asound/cardN).
bool HasSoundCard() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/asound", ec)) {
    if (entry.path().filename().string().starts_with("card")) return true;
  }
  return false;
#else
  return true;
#endif
}

// Where a gamecontrollerdb.txt is looked for: beside the installed game's data, then in the
// player's data folder (read last, so the player's own lines win).
std::vector<std::filesystem::path> MappingFolders() {
  std::vector<std::filesystem::path> folders;
  const std::filesystem::path level = LevelLoader::DefaultFile();
  // The level lies in <data>/levels/beach_club.json; its folder's parent is the game's data.
  if (level.has_parent_path()) folders.push_back(level.parent_path().parent_path());
  if (DataFolder::IsSet()) folders.push_back(DataFolder::Path());
  return folders;
}

// Set by SIGINT, SIGTERM or SIGHUP (a terminal closed, the session ending, kill): the next
// frame quits the game, which saves, as closing the window does.
volatile std::sig_atomic_t endRequested = 0;
void OnEndSignal(int) { endRequested = 1; }

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options)
    : options_(std::move(options)), started_(std::chrono::steady_clock::now()) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL would turn only SIGINT and SIGTERM into a quit event; the game answers all three
  // itself, from now on, so a signal while the club is still loading ends it too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's class (X11) and app id (Wayland) are the menu entry's id, as its
  // StartupWMClass says; SDL 2.26 reads them from these variables, which a user may still set.
  setenv("SDL_VIDEO_X11_WMCLASS", Product::kDesktopId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", Product::kDesktopId, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, options_.title.c_str());
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnEndSignal);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("Cannot open a window (no display?): ") + SDL_GetError();
    return;
  }
  // With no display SDL falls back to drawing off screen, and the game would play where nobody
  // sees it; only who asks for such a driver (SDL_VIDEODRIVER) gets one.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error_ = "no display to show it on: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return;
  }
  // SDL tries ALSA after the sound servers, and ALSA writes nine lines of its own to stderr on a
  // machine with no sound card; there, only the servers are asked (they may play on a network
  // or Bluetooth device). SDL_AUDIODRIVER still decides where it is set.
  const bool soundCard = HasSoundCard();
  if (!soundCard) SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // Without a card SDL's error names only the last server it asked.
    Log::Warning(soundCard ? std::string("No sound, playing silently: ") + SDL_GetError()
                           : std::string("No sound card and no sound server: playing silently"));
  }
  // The buttons go by their place, not their print: the bottom one confirms on every pad, and
  // the prompts name what is printed on it (B on a Nintendo pad).
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // Gamepads plugged in now and later arrive as device-added events; the mapping files are read
  // first, so a pad SDL does not know works from the start.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("No gamepads: ") + SDL_GetError());
  } else {
    Gamepads::AddMappingFiles(MappingFolders());
  }
  Haptics::SetMotor([this](HapticType type) { gamepads_.Rumble(type); });
  // Desktop OpenGL 3.3 core where the driver has it; OpenGL ES 3.0 (phones, tablets, some
  // handhelds) when asked for or when the desktop context cannot be had.
  std::string desktopWhy;
  if (!options_.gles && !OpenWindow(false, desktopWhy)) {
    Log::Warning("No OpenGL 3.3 core context (" + desktopWhy + "); trying OpenGL ES 3.0");
  }
  std::string esWhy;
  if (!window_ && !OpenWindow(true, esWhy)) {
    error_ = options_.gles ? "Cannot get OpenGL ES 3.0: " + esWhy
                           : "Cannot get OpenGL 3.3 (" + desktopWhy + ") nor OpenGL ES 3.0 (" + esWhy + ")";
    return;
  }
  Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  RenderArt art = ClubArt();
  // An installed game draws with the fonts it was installed with.
  if (const std::filesystem::path data = InstalledData::Folder(); !data.empty()) art.fontFolder = data / "fonts";
  renderer_ = std::make_unique<Renderer>(art);
  if (!renderer_->valid()) {
    error_ = "The renderer's shaders did not build (see the log)";
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
}

bool DesktopApp::OpenWindow(bool es, std::string& why) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    why = SDL_GetError();
    return false;
  }
#ifndef __EMSCRIPTEN__
  WindowIcon::Set(window_);
#endif
  // Smaller than this, the interface's texts stop being readable.
  SDL_SetWindowMinimumSize(window_, kMinimumWindowSize, kMinimumWindowSize);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    why = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  gles_ = es;
  return true;
}

DesktopApp::~DesktopApp() {
  Haptics::SetMotor({});
  if (!renderModuleLife_.expired()) renderModule_->Detach();
  if (!audioLife_.expired()) audio_->CloseDevice();
  gamepads_.CloseAll();
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void DesktopApp::Attach(Engine& engine) {
  if (attached_ == &engine || !ok()) return;
  attached_ = &engine;
  input_ = std::make_unique<InputMapper>(engine.input());
  input_->keyboardJoystick = options_.keyboardJoystick;
  // The script and the recording go on over a change of beach (a new engine).
  if (options_.inputScript && !scriptPlayer_) scriptPlayer_.emplace(*options_.inputScript);
  if (!options_.recordInput.empty() && !recording_ && !quit_) recording_.emplace();
  events_ = std::make_unique<SdlInput>(*input_, gamepads_);
  auto& module = engine.AddModule<RenderModule>(engine, renderer_.get());
  renderModule_ = &module;
  renderModuleLife_ = module.life();
  auto& audio = engine.AddModule<AudioSystem>(engine, ClubSounds());
  audio_ = &audio;
  audioLife_ = audio.life();
  if (!audio.OpenDevice()) {
    // Without a device, SDL's audio layer keeps looking for one every second for as long as it
    // runs; the game stays silent instead.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  engine.realClock = [start = started_] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  UpdateDrawableSize(engine);
}

void DesktopApp::UpdateDrawableSize(Engine& engine) {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  engine.input().screenSize = {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
  events_->SetSizes(windowWidth_, windowHeight_, drawableWidth_, drawableHeight_);
  const float pixelsPerPoint =
      windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.f;
#ifdef __EMSCRIPTEN__
  // A browser's window points are CSS pixels, 96 to the CSS inch, whatever the screen: a CSS
  // millimetre is what the page's own layout calls one. (SDL's DPI there already counts the
  // device's pixels, so scaling it by the pixels per point again would count them twice.)
  constexpr float kCssPixelsPerInch = 96.f;
  pixelsPerMillimetre_ = kCssPixelsPerInch / 25.4f * pixelsPerPoint;
#else
  // SDL gives the density in window points; a dense screen has several pixels per point.
  float pointsPerInch = 0.f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &pointsPerInch, nullptr, nullptr) != 0) pointsPerInch = 0.f;
  pixelsPerMillimetre_ = pointsPerInch / 25.4f * pixelsPerPoint;
#endif
  if (!renderModuleLife_.expired()) renderModule_->Attach(renderer_.get(), drawableWidth_, drawableHeight_);
}

void DesktopApp::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    // Without a window manager nobody makes the window as big as the screen: it is sized to
    // the screen first, so the window and what SDL takes its size to be agree.
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // Nor does anybody give it its old size and place back.
  if (windowedWidth_ > 0 && windowedHeight_ > 0) {
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  }
}

// The window's size can change without an event saying so (full screen without a window
// manager): the drawable size is looked at every frame, and the picture and the interface follow.
void DesktopApp::FollowDrawableSize(Engine& engine) {
  int w = 0, h = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (w != drawableWidth_ || h != drawableHeight_ || ww != windowWidth_ || wh != windowHeight_) {
    UpdateDrawableSize(engine);
    Log::Info("window " + std::to_string(ww) + "x" + std::to_string(wh) + ", drawing " + std::to_string(w) + "x" +
              std::to_string(h));
  }
}

void DesktopApp::SaveScreenshotToFolder() {
  std::filesystem::path folder = options_.screenshotFolder;
  if (folder.empty()) folder = DataFolder::IsSet() ? DataFolder::Path() / "screenshots" : "screenshots";
  const std::filesystem::path file = folder / ("lido-" + Timestamp() + "-" + std::to_string(SDL_GetTicks()) + ".png");
  // A key press that writes a file says so; the picture is already read, so the words are not in it.
  if (Screenshot(file)) {
    Log::Info("screenshot " + file.string());
    ScreenshotNotice::Say(Tr("Screenshot saved"));
  } else {
    ScreenshotNotice::Say(Tr("Screenshot failed"));
  }
}

bool DesktopApp::Screenshot(const std::filesystem::path& file, PngFile how) {
  if (!ok()) return false;
  return Renderer::WritePng(file, drawableWidth_, drawableHeight_,
                            Renderer::ReadPixels(drawableWidth_, drawableHeight_), how);
}

void DesktopApp::Quit(Engine& engine) {
  if (quit_) return;
  quit_ = true;
  if (recording_) {
    recording_->Add({.frame = frames_, .kind = InputScript::Event::Kind::Quit});
    recording_->Save(options_.recordInput, Product::kName);
    recording_.reset();
  }
  engine.ApplicationQuit();
}

void DesktopApp::Key(Engine& engine, KeyCode key, bool pressed) {
  if (pressed && key == KeyCode::Escape && kEscapeQuits) Quit(engine);
  if (pressed && key == KeyCode::F11) ToggleFullscreen();
  if (pressed && key == KeyCode::F12) screenshotWanted_ = true;
  if (key == KeyCode::None) return;
  if (pressed) {
    input_->KeyDown(key);
  } else {
    input_->KeyUp(key);
  }
}

bool DesktopApp::clockFixed() const {
  return !options_.screenshotFile.empty() || options_.inputScript || !options_.recordInput.empty();
}

void DesktopApp::Record(InputScript::Event event) {
  if (recording_) recording_->Add(std::move(event));
}

std::vector<std::string> DesktopApp::PlayScript(Engine& engine) {
  std::vector<std::string> shots;
  if (!scriptPlayer_) return shots;
  const auto toPixels = [this](Vector2 at) { return events_->ToPixels(at.x, at.y); };
  for (const InputScript::Event* e : scriptPlayer_->BeforeFrame(frames_, *input_, toPixels)) {
    switch (e->kind) {
      case InputScript::Event::Kind::Key: Key(engine, e->key, e->pressed); break;
      case InputScript::Event::Kind::Shot: shots.push_back(e->file); break;
      case InputScript::Event::Kind::Quit: Quit(engine); break;
      default: break;
    }
  }
  return shots;
}

// Going to the background saves (the game's pause handler), once per stay there: a player who
// switches away may never come back, and the system may end the game without a word.
void DesktopApp::Pause(Engine& engine, bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  engine.ApplicationPause(paused);
}

void DesktopApp::PageHidden(bool hidden) {
  if (!running_) return;
  if (hidden) input_->ReleaseAll();
  Pause(*running_, hidden);
}

void DesktopApp::PumpEvents(Engine& engine) {
  if (endRequested || quitRequested_) Quit(engine);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: Quit(engine); break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: Pause(engine, true); break;
      case SDL_APP_DIDENTERFOREGROUND: Pause(engine, false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateDrawableSize(engine); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            input_->ReleaseAll();
            Pause(engine, true);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: Pause(engine, true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: Pause(engine, false); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE && kEscapeQuits) Quit(engine);
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        if (e.key.keysym.sym == SDLK_F12) screenshotWanted_ = true;
        break;
      default: break;
    }
    RecordEvent(e);
    events_->Handle(e);
  }
}

// The touches and keys of a session, in window points as the mouse reports them. Escape is
// recorded as the quit it causes.
void DesktopApp::RecordEvent(const SDL_Event& e) {
  if (!recording_) return;
  using Kind = InputScript::Event::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      Record({.frame = frames_,
              .kind = Kind::Down,
              .at = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
      mouseHeld_ = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
      Record({.frame = frames_, .kind = Kind::Up});
      mouseHeld_ = false;
      break;
    case SDL_MOUSEMOTION:
      // Only a held button's moves matter to the game.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
      Record({.frame = frames_,
              .kind = Kind::Move,
              .at = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode code = SdlInput::KeyOf(e.key.keysym.sym);
      if (e.key.repeat || code == KeyCode::None || code == KeyCode::Escape) break;
      Record({.frame = frames_, .kind = Kind::Key, .key = code, .pressed = e.type == SDL_KEYDOWN});
      break;
    }
    default: break;
  }
}

bool DesktopApp::Step(Engine& engine, float dt, const std::function<void()>& beforeFrame) {
  if (!ok()) return false;
  Attach(engine);
  PumpEvents(engine);
  if (quit_) return false;
  FollowDrawableSize(engine);
  // A pad's button or stick makes the pad the device the prompts and the menus' focus follow.
  if (gamepads_.TakeUsed()) {
    engine.input().lastDevice = InputDevice::Gamepad;
    // TRANSLATORS: the cross-shaped button of a PlayStation pad, as its players call it.
    engine.input().padConfirm = gamepads_.confirmName() == "Cross" ? Tr("Cross") : gamepads_.confirmName();
  }
  if (beforeFrame) beforeFrame();
  const std::vector<std::string> shots = PlayScript(engine);
  if (quit_) return false;
#ifndef __EMSCRIPTEN__
  // In a browser the page's animation frames pace the game: a swap interval of 0 there would
  // run it unpaced, drawing frames no display shows.
  const int wantedInterval = engine.vSyncCount > 0 ? 1 : 0;
  if (wantedInterval != swapInterval_) {
    SDL_GL_SetSwapInterval(wantedInterval);
    swapInterval_ = wantedInterval;
  }
#endif
  input_->SetStick(gamepads_.stick());
  input_->BeforeFrame();
  engine.Frame(dt);  // draws at the frame's rendering step
  input_->AfterFrame();
  // A script's shot that cannot be made fails the run, as --screenshot's does.
  for (const std::string& shot : shots) {
    if (!Screenshot(options_.inputScriptFolder / shot)) screenshotFailed_ = true;
  }
  ++frames_;
  if (!options_.screenshotFile.empty() && frames_ >= options_.screenshotAfterFrames) {
    if (!Screenshot(options_.screenshotFile, PngFile::Replace)) screenshotFailed_ = true;
    Quit(engine);
    return false;
  }
  if (screenshotWanted_) {
    screenshotWanted_ = false;
    SaveScreenshotToFolder();
  }
  SDL_GL_SwapWindow(window_);
  return !quit_;
}

bool DesktopApp::LoopFrame() {
  using Clock = std::chrono::steady_clock;
  const auto now = Clock::now();
  const float dt = !lastFrame_ || clockFixed() ? 1.f / 60.f : std::chrono::duration<float>(now - *lastFrame_).count();
  lastFrame_ = now;
  if (endRun_) return false;
  return Step(*running_, dt, perFrame_);
}

void DesktopApp::EndRun() {
#ifdef __EMSCRIPTEN__
  // Run never returns in a browser: the page starts again, and plays what the progress says.
  emscripten_run_script("location.reload()");
#endif
  endRun_ = true;
}

#ifdef __EMSCRIPTEN__
void DesktopApp::BrowserFrame(void* app) {
  if (!static_cast<DesktopApp*>(app)->LoopFrame()) emscripten_cancel_main_loop();
}
#endif

int DesktopApp::Run(Engine& engine, const std::function<void()>& perFrame) {
  if (!ok()) {
    Log::Error(error_);
    return 1;
  }
  running_ = &engine;
  perFrame_ = perFrame;
  endRun_ = false;
#ifdef __EMSCRIPTEN__
  // The browser calls a frame at each of the display's refreshes; what Run's caller built
  // stays alive, as this call never returns.
  emscripten_set_main_loop_arg(&DesktopApp::BrowserFrame, this, 0, true);
  return 0;
#else
  // Pacing: the game's target frame rate (60 when it sets none).
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now();
  while (LoopFrame()) {
    const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    deadline += period;
    const auto after = Clock::now();
    if (deadline < after - period) deadline = after;  // fell behind: do not race to catch up
    if (deadline > after) std::this_thread::sleep_until(deadline);
  }
  running_ = nullptr;
  // The next engine may lie where this one did: it is attached afresh.
  attached_ = nullptr;
  return screenshotFailed_ ? 1 : 0;
#endif
}

}  // namespace lido
