#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/vector2.h"

namespace engine {

class InputMapper;

// A recorded sequence of touches and keys, one event a line, `#` starting a comment:
//
//   <frame> down <x> <y>      finger touches at window pixel (x, y), origin top-left
//   <frame> move <x> <y>
//   <frame> up
//   <frame> key <name> down|up   key names as SDL writes them: Left Right Up Down W A S D ...
//   <frame> shot <file.png>   (window only) write a screenshot after this frame, beside the
//                             script: a plain file name, so a script cannot write elsewhere
//   <frame> quit              save and quit, as Escape does
//
// Frames count from 0, the first frame the game runs; an event of frame N happens just before
// that frame. Played at a fixed step of 1/60 s per frame, a script gives the same game on
// every machine: for tests, bug reports and screenshots.
//
// A script comes from anywhere (a bug report, a typo), so the reader trusts nothing: a regular
// file of at most 1 MB, lines of at most 1000 characters ending in LF, CR LF or CR, frames
// within 24 hours of play, numbers in plain decimals, and each shot's file named once.
class InputScript {
 public:
  struct Event {
    enum class Kind { Down, Move, Up, Key, Shot, Quit };
    int64_t frame = 0;
    Kind kind = Kind::Up;
    Vector2 at;  // window pixels, top-left origin (down, move)
    KeyCode key = KeyCode::None;
    bool pressed = false;  // key down or up
    std::string file;      // shot
  };

  struct Parsed;
  // Reads a script; on a fault, no script and the line and what is wrong with it.
  static Parsed Parse(std::string_view text);
  static Parsed Load(const std::filesystem::path& file);

  // The script as text, one event a line, which Parse reads back. Its first line, a comment,
  // names the program that plays it and the events it may hold.
  std::string Text(std::string_view program) const;
  // True when `text` begins as Text writes a script (any program's), so that a recording may
  // replace the one an earlier session wrote and nothing else.
  static bool IsScriptText(std::string_view text);
  // Writes the text atomically; false (with a log line) when it cannot.
  bool Save(const std::filesystem::path& file, std::string_view program) const;

  // Events are kept in frame order: one added for an earlier frame than the last goes after it.
  void Add(Event event);
  const std::vector<Event>& events() const { return events_; }
  int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

  // The key of a name as the script writes it ("Left", "W", "F11"), or KeyCode::None; and back.
  static KeyCode KeyNamed(std::string_view name);
  static std::string_view NameOf(KeyCode key);

 private:
  std::vector<Event> events_;
};

struct InputScript::Parsed {
  std::optional<InputScript> script;
  std::string error;
  explicit operator bool() const { return script.has_value(); }
};

// Plays a script frame by frame: the touches go to the input mapper, as the mouse's would; keys,
// screenshots and quitting go back to the caller, who knows what Escape, F11 and F12 do there.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(const InputScript& script) : script_(script) {}

  // Before frame `frame`: feeds that frame's touches to the mapper, with window pixels turned
  // into the mapper's by `toPixels`. Returns that frame's other events (keys, shots, quit) in
  // order.
  template <class ToPixels>
  std::vector<const InputScript::Event*> BeforeFrame(int64_t frame, InputMapper& mapper, ToPixels&& toPixels);

  bool finished() const { return next_ >= script_.events().size(); }

 private:
  static bool IsTouch(const InputScript::Event& event);
  static void Touch(const InputScript::Event& event, InputMapper& mapper, Vector2 pixels);

  const InputScript& script_;
  size_t next_ = 0;
};

template <class ToPixels>
std::vector<const InputScript::Event*> InputScriptPlayer::BeforeFrame(int64_t frame, InputMapper& mapper,
                                                                      ToPixels&& toPixels) {
  std::vector<const InputScript::Event*> others;
  const std::vector<InputScript::Event>& events = script_.events();
  for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
    const InputScript::Event& e = events[next_];
    if (IsTouch(e)) {
      Touch(e, mapper, toPixels(e.at));
    } else {
      others.push_back(&e);
    }
  }
  return others;
}

}  // namespace engine
