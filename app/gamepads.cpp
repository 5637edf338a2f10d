/*
 * Follows the pads through SDL's events: Handle opens and closes them, keeps the left stick's
 * state and queues menu actions, which the frame then collects with TakeActions and TakeUsed. Pads
 * and their raw sticks are keyed by SDL's instance id, which stays the same for as long as a pad
 * is connected. One pad steers at a time, the one whose left stick reported last, and its stick is
 * what stick() gives.
 */
#include "app/gamepads.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/engine_names.h"

namespace lido {

namespace {

// The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
float AxisValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f); }

// A stick pushed this far counts as the player picking the pad up; resting sticks drift.
constexpr float kUsedPush = 0.5f;

constexpr const char* kMappingFile = "gamecontrollerdb.txt";

}  // namespace

Gamepads::~Gamepads() { CloseAll(); }

// Emptying the map keeps a later call, such as the destructor's, from closing a handle twice.
// Actions already queued stay for TakeActions.
void Gamepads::CloseAll() {
  for (auto& [instance, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
  sticks_.clear();
  steering_ = -1;
  stick_ = {};
}

// Takes a device index, which SDL gives only in the added event; the other events carry the
// instance id, so that is looked up here and used as the key.
void Gamepads::Open(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (open_.count(instance)) {
    // Opening an open pad again only raises SDL's reference count, so this gives back the extra
    // reference and the first handle stays valid.
    SDL_GameControllerClose(pad);  // SDL reports pads present at start twice
    return;
  }
  open_[instance] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

// An instance that never opened is tolerated. Unplugging a pad that is not steering leaves the
// current stick as it is.
void Gamepads::Close(int32_t instance) {
  auto it = open_.find(instance);
  if (it != open_.end()) {
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    Log::Info("Gamepad disconnected");
  }
  sticks_.erase(instance);
  if (steering_ == instance) {
    // A pad pulled out mid-run lets go of the character.
    steering_ = -1;
    stick_ = {};
  }
}

std::string Gamepads::ConfirmNameOf(int controllerType) {
  switch (static_cast<SDL_GameControllerType>(controllerType)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return "Cross";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
#if SDL_VERSION_ATLEAST(2, 24, 0)
    // SDL has these types only since 2.24; built with an older one, the game gives such pads the
    // default name.
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
#endif
      return "B";
    default: return "A";
  }
}

int Gamepads::AddMappingFiles(const std::vector<std::filesystem::path>& folders) {
  int added = 0;
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path file = folder / kMappingFile;
    std::error_code ec;
    // An empty folder would turn the path into a bare file name, looked up in the working
    // directory. The error code keeps a folder that cannot be examined from throwing; it is
    // skipped like one without the file.
    if (folder.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
    const int n = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (n < 0) {
      Log::Warning("The gamepad mappings in " + file.string() + " cannot be read: " + SDL_GetError());
      continue;
    }
    Log::Info("Gamepad mappings: " + std::to_string(n) + " from " + file.string());
    added += n;
  }
  return added;
}

bool Gamepads::TakeUsed() {
  const bool used = used_;
  used_ = false;
  return used;
}

// The use counts even when the pad is not in the map; the confirm name then stays that of the pad
// before.
void Gamepads::NoteUse(int32_t instance) {
  used_ = true;
  auto it = open_.find(instance);
  if (it != open_.end()) confirmName_ = ConfirmNameOf(SDL_GameControllerGetType(it->second));
}

bool Gamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERAXISMOTION: {
      const int32_t pad = event.caxis.which;
      // Each event carries one axis, so the other coordinate comes from what the pad last
      // reported.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) sticks_[pad].x = AxisValue(event.caxis.value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) sticks_[pad].y = AxisValue(event.caxis.value);
      // Triggers and the right stick are taken without effect: they neither steer nor count as
      // use.
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
      steering_ = pad;
      const Vector2 raw = sticks_[pad];
      // The length counts, not the single axes: a push of (0.4, 0.4) is about 0.57 long and passes
      // the 0.5 mark.
      if (raw.magnitude() > kUsedPush) NoteUse(pad);
      stick_ = {raw.x, -raw.y};  // SDL's y points down, the game's up
      // Some pads reach past the circle in the corners: (1, 1) is 1.41 long and becomes about
      // (0.71, 0.71). Shorter pushes keep their length, so a slight push stays slight.
      if (stick_.sqrMagnitude() > 1.f) stick_ = stick_.normalized();
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      // Comes before the button is looked at, so a button without a menu action also marks the pad
      // as used.
      NoteUse(event.cbutton.which);
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: actions_.push_back(Action::Confirm); break;
        case SDL_CONTROLLER_BUTTON_B: actions_.push_back(Action::Back); break;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_Y: actions_.push_back(Action::Settings); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: actions_.push_back(Action::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: actions_.push_back(Action::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: actions_.push_back(Action::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: actions_.push_back(Action::Right); break;
        default: break;
      }
      return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    default: return false;
  }
}

std::vector<Gamepads::Action> Gamepads::TakeActions() {
  std::vector<Action> taken;
  taken.swap(actions_);
  return taken;
}

void Gamepads::Rumble(HapticType type) {
  // Low- and high-frequency motor strengths (0..0xFFFF) and a length, close to what a phone's
  // matching pulse feels like.
  struct Pulse {
    uint16_t low, high;
    uint32_t ms;
  };
  // A kind without a case below keeps zero strength, which SDL takes as an order to stop rumbling.
  Pulse pulse{};
  switch (type) {
    case HapticType::Success: pulse = {0x6000, 0x9000, 120}; break;
    case HapticType::Failure: pulse = {0xC000, 0x4000, 200}; break;
    case HapticType::RigidImpact: pulse = {0x3000, 0xC000, 50}; break;
    case HapticType::SoftImpact: pulse = {0x2000, 0x5000, 40}; break;
  }
  // A new pulse replaces one still running on the pad. The result is ignored, as a pad without
  // motors simply fails the call.
  for (auto& [instance, pad] : open_) SDL_GameControllerRumble(pad, pulse.low, pulse.high, pulse.ms);
}

}  // namespace lido
