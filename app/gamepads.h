#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/platform/haptics.h"
#include "game/engine_names.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace lido {

// The gamepads plugged in, through SDL's game controller layer (so every pad has the same
// buttons): the left stick of the pad used last, the menu buttons pressed since the last frame
// and a short rumble for the game's vibration. Pads come and go while the game runs.
class Gamepads {
 public:
  enum class Action { Confirm, Back, Settings, Up, Down, Left, Right };

  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes the controller events (added, removed, axis, button); false for any other event.
  bool Handle(const SDL_Event& event);

  // The left stick, x right and y up, within the unit circle; zero when no pad is there.
  Vector2 stick() const { return stick_; }
  // The buttons pressed since the last call, in order.
  std::vector<Action> TakeActions();
  int count() const { return static_cast<int>(open_.size()); }
  // Lets go of every pad (before SDL shuts down).
  void CloseAll();

  // A short rumble on every pad, shaped by the kind of feedback.
  void Rumble(HapticType type);

  // Whether a pad's button or stick was used since the last call: the prompts then name the
  // pad's buttons.
  bool TakeUsed();
  // The name printed on the confirm button of the pad used last: "A", "Cross" on PlayStation
  // pads, "B" on Nintendo's (the confirm button is the bottom one on every pad).
  const std::string& confirmName() const { return confirmName_; }
  // The confirm button's name for a pad of SDL's type (SDL_GameControllerType).
  static std::string ConfirmNameOf(int controllerType);

  // Reads gamecontrollerdb.txt from each folder that has one, so that a pad SDL does not know
  // can be described by the player; returns the number of mappings added.
  static int AddMappingFiles(const std::vector<std::filesystem::path>& folders);

 private:
  void Open(int deviceIndex);
  void Close(int32_t instance);
  void NoteUse(int32_t instance);

  std::map<int32_t, SDL_GameController*> open_;
  std::map<int32_t, Vector2> sticks_;  // raw left stick per pad, -1..1, y down
  int32_t steering_ = -1;              // the pad whose stick was moved last
  Vector2 stick_;
  std::vector<Action> actions_;
  bool used_ = false;
  std::string confirmName_ = "A";
};

}  // namespace lido
