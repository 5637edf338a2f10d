/*
 * Reads, writes and replays input scripts. Load rules out paths that are not files, reads the text
 * with a size limit and hands it to Parse, which checks each line and stops at the first fault,
 * returning a message instead of a script. Text writes events in the form Parse reads, Save stores
 * that text, and IsScriptText recognises its header line. Parse refuses a falling frame number and
 * Add raises it, because the player walks the events once, front to back.
 */
#include "engine/platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/user_text.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/input_mapper.h"

namespace engine {
namespace {

struct KeyName {
  KeyCode key;
  std::string_view name;
};

// The names SDL gives the keys the game answers to.
constexpr KeyName kKeyNames[] = {
    {KeyCode::LeftArrow, "Left"}, {KeyCode::RightArrow, "Right"}, {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"}, {KeyCode::Escape, "Escape"},    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},        {KeyCode::Space, "Space"},      {KeyCode::Return, "Return"},
};

// A script is typed or recorded: a megabyte is hours of play, and a line is a few words.
constexpr size_t kMostBytes = 1 << 20;
constexpr size_t kMostLineBytes = 1000;
// A day of play at 60 frames a second; a later frame is a typing slip, not a plan.
constexpr int64_t kMostFrame = 24LL * 60 * 60 * 60;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// The words of a line, up to its comment.
std::vector<std::string> Words(std::string_view line) {
  // Without a '#', find gives npos and substr keeps the whole line.
  line = line.substr(0, line.find('#'));
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && Blank(line[at])) ++at;
    size_t end = at;
    while (end < line.size() && !Blank(line[end])) ++end;
    if (end > at) words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Where the line that starts at `start` ends, and where the next begins: lines end in "\n",
// "\r\n" or a lone "\r" (old Mac editors).
size_t LineEnd(std::string_view text, size_t start, size_t& next) {
  // On the last line the search gives npos, which min turns into the text's size. The next start
  // then lies one past the size, which ends Parse's loop. For "a\r\nb" from 0, the end is 1 and
  // the next line starts at 3.
  const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  next = end + 1;
  if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++next;
  return end;
}

// The whole word must be used up: "12x" stops at the x and fails, as do "-1" and a number too
// large for 64 bits.
bool ParseFrame(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

// Values beyond a million either way are refused, which leaves them well within what Number can
// cast to a whole number.
bool ParseCoordinate(const std::string& text, float& out) {
  double v = 0;
  if (!ParsePlainDecimal(text, v) || std::abs(v) > 1e6) return false;
  out = static_cast<float>(v);
  return true;
}

// A word of the script quoted in a message: short, whatever the file holds.
std::string Quote(std::string_view word) { return "'" + EchoOf(word) + "'"; }

std::string Number(float v) {
  // Whole pixels as whole numbers; the mouse gives nothing else.
  if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  // Else in plain decimals, which the reader takes back (never "1e-05"): a thousandth of a
  // pixel is finer than any screen.
  char text[32];
  // Three decimals guarantee a point in the text, so stripping zeros cannot eat into the whole
  // part: 12.5 becomes "12.500", then "12.5". A value of -0.0004 becomes "-0.000", then "-0", and
  // is returned as "0".
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  std::string number = text;
  while (number.back() == '0') number.pop_back();
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

}  // namespace

// Letters and digits are found by offset, so "D" is KeyCode::A plus 3; this relies on those codes
// being consecutive. Case matters: "w" and "left" give KeyCode::None.
KeyCode InputScript::KeyNamed(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  for (const KeyName& k : kKeyNames) {
    if (k.name == name) return k.key;
  }
  return KeyCode::None;
}

// The view points into constant tables, so it stays valid after the call. A key with no name here
// gives an empty view.
std::string_view InputScript::NameOf(KeyCode key) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view kDigits = "0123456789";
  const int k = static_cast<int>(key);
  if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
    return kLetters.substr(static_cast<size_t>(k - static_cast<int>(KeyCode::A)), 1);
  if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
    return kDigits.substr(static_cast<size_t>(k - static_cast<int>(KeyCode::Alpha0)), 1);
  for (const KeyName& n : kKeyNames) {
    if (n.key == key) return n.name;
  }
  return {};
}

InputScript::Parsed InputScript::Parse(std::string_view text) {
  Parsed result;
  InputScript script;
  // Each shot's file and the line that takes it: a second shot of a name would replace the first.
  std::map<std::string, int, std::less<>> shots;
  int lineNumber = 0;
  size_t start = 0;
  // The "<=" allows one more pass when the text ends in a line break; that empty line has no words
  // and is skipped. An empty text thus gives a valid script without events.
  while (start <= text.size()) {
    size_t next = 0;
    const size_t end = LineEnd(text, start, next);
    const std::string_view line = text.substr(start, end - start);
    start = next;
    ++lineNumber;
    // The script is put into the result only after the last line, so a failure returns the message
    // alone and no half-read events.
    auto fail = [&](const std::string& what) {
      result.error = "line " + std::to_string(lineNumber) + ": " + what;
      return result;
    };
    // Measured before the line is split, so a long comment counts too.
    if (line.size() > kMostLineBytes) {
      return fail("the line is " + std::to_string(line.size()) + " characters long; a line of a script holds at most " +
                  std::to_string(kMostLineBytes));
    }
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    Event e;
    if (!ParseFrame(w[0], e.frame)) return fail(Quote(w[0]) + " is not a frame number");
    if (e.frame > kMostFrame) {
      return fail("frame " + EchoOf(w[0]) + " is more than 24 hours of play after the start (frame " +
                  std::to_string(kMostFrame) + ")");
    }
    if (w.size() < 2) return fail("an event is missing after the frame");
    const std::string& kind = w[1];
    const size_t words = w.size();
    if (kind == "down" || kind == "move") {
      e.kind = kind == "down" ? Event::Kind::Down : Event::Kind::Move;
      if (words != 4 || !ParseCoordinate(w[2], e.at.x) || !ParseCoordinate(w[3], e.at.y))
        return fail("'" + kind + "' needs a position: x y");
    } else if (kind == "up") {
      e.kind = Event::Kind::Up;
      if (words != 2) return fail("'up' takes nothing more");
    } else if (kind == "key") {
      e.kind = Event::Kind::Key;
      if (words != 4 || (w[3] != "down" && w[3] != "up")) return fail("'key' needs a key name and down or up");
      e.key = KeyNamed(w[2]);
      if (e.key == KeyCode::None) return fail("unknown key " + Quote(w[2]));
      e.pressed = w[3] == "down";
    } else if (kind == "shot") {
      e.kind = Event::Kind::Shot;
      if (words != 3) return fail("'shot' needs one file name");
      // The name needs something before the extension: ".png" is four characters long and refused,
      // "a.png" passes.
      e.file = w[2];
      // A script from a bug report must not write outside where screenshots go.
      const bool plain = e.file.find_first_of("/\\") == std::string::npos && e.file != ".." && e.file.size() > 4 &&
                         e.file.ends_with(".png");
      if (!plain) return fail("'shot' needs a plain file name ending in .png, not " + Quote(e.file));
      // A failed emplace leaves the first entry in place, so the message can name the line that
      // took the file name first.
      if (const auto [taken, added] = shots.emplace(e.file, lineNumber); !added) {
        return fail("the shot " + Quote(e.file) + " is taken already on line " + std::to_string(taken->second) +
                    "; give each shot its own file name");
      }
    } else if (kind == "quit") {
      e.kind = Event::Kind::Quit;
      if (words != 2) return fail("'quit' takes nothing more");
    } else {
      return fail("unknown event " + Quote(kind));
    }
    // Equal frames are allowed and keep their order in the file, so a press and its release may
    // share a frame. A lower one is refused, since the player stops at the first event beyond its
    // current frame and would reach it late.
    if (!script.events_.empty() && e.frame < script.events_.back().frame)
      return fail("frame " + w[0] + " comes after frame " + std::to_string(script.events_.back().frame));
    script.events_.push_back(std::move(e));
  }
  result.script = std::move(script);
  return result;
}

InputScript::Parsed InputScript::Load(const std::filesystem::path& file) {
  Parsed result;
  auto fail = [&](const std::string& what) {
    result.error = "the input script " + file.string() + " " + what;
    return result;
  };
  std::error_code ec;
  // The type is checked before opening, because opening a named pipe can block until something
  // writes to it. The status follows symbolic links, so a link to a folder is reported as a
  // folder. Other status errors fall through to the read, which gives the reason.
  switch (std::filesystem::status(file, ec).type()) {
    case std::filesystem::file_type::not_found: return fail("does not exist");
    case std::filesystem::file_type::directory: return fail("is a folder, not a file");
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block: return fail("is a device, not a file");
    case std::filesystem::file_type::fifo: return fail("is a named pipe (FIFO), not a file");
    case std::filesystem::file_type::socket: return fail("is a socket, not a file");
    default: break;
  }
  std::string text;
  std::string error;
  AtomicFile::ReadFailure failure = AtomicFile::ReadFailure::None;
  // An exception from reading or parsing becomes an ordinary failure message, so the caller has
  // one kind of error to handle.
  try {
    if (AtomicFile::Read(file, text, kMostBytes, &error, &failure)) {
      result = Parse(text);
      if (!result) result.error = file.string() + ", " + result.error;
      return result;
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (failure == AtomicFile::ReadFailure::TooLarge) {
    return fail("is larger than " + std::to_string(kMostBytes / (1 << 20)) +
                " MB, more than hours of play take; is it the right file?");
  }
  return fail("cannot be read (" + error + ")");
}

// With the last event at frame 120, one added for frame 100 is stored at 120. In an empty script
// the floor is 0, so a negative frame becomes 0.
void InputScript::Add(Event event) {
  event.frame = std::max(event.frame, lastFrame());
  events_.push_back(std::move(event));
}

namespace {
// Text writes this and IsScriptText looks for it, line break included. If the wording changes,
// recordings with the old header are no longer recognised.
constexpr std::string_view kHeaderEvents =
    " input script: <frame> down|move x y, up, key <name> down|up, shot <file>, quit\n";
}  // namespace

bool InputScript::IsScriptText(std::string_view text) {
  // Only the start "# " and the fixed ending are compared; the program name between them may be
  // anything. A first line without its "\n" does not match.
  const size_t line = text.find('\n');
  if (!text.starts_with("# ") || line == std::string_view::npos || line > kMostLineBytes) return false;
  return text.substr(0, line + 1).ends_with(kHeaderEvents);
}

// The program name must hold no line break, or the rest of the header would fall outside the
// comment and be read as an event.
std::string InputScript::Text(std::string_view program) const {
  std::string text = "# " + std::string(program) + std::string(kHeaderEvents);
  for (const Event& e : events_) {
    text += std::to_string(e.frame);
    switch (e.kind) {
      case Event::Kind::Down: text += " down " + Number(e.at.x) + " " + Number(e.at.y); break;
      case Event::Kind::Move: text += " move " + Number(e.at.x) + " " + Number(e.at.y); break;
      case Event::Kind::Up: text += " up"; break;
      case Event::Kind::Key: text += " key " + std::string(NameOf(e.key)) + (e.pressed ? " down" : " up"); break;
      case Event::Kind::Shot: text += " shot " + e.file; break;
      case Event::Kind::Quit: text += " quit"; break;
    }
    text += '\n';
  }
  return text;
}

bool InputScript::Save(const std::filesystem::path& file, std::string_view program) const {
  std::string error;
  if (AtomicFile::Write(file, Text(program), &error)) return true;
  Log::Error("cannot write the input script " + file.string() + ": " + error);
  return false;
}

bool InputScriptPlayer::IsTouch(const InputScript::Event& event) {
  using Kind = InputScript::Event::Kind;
  return event.kind == Kind::Down || event.kind == Kind::Move || event.kind == Kind::Up;
}

// Touches go through the mouse handlers, so the mapper's rules for touch 0 apply: a down is
// ignored while a real finger holds it, and an up without a down does nothing. An up has no
// position of its own, so the pixels are unused there.
void InputScriptPlayer::Touch(const InputScript::Event& event, InputMapper& mapper, Vector2 pixels) {
  using Kind = InputScript::Event::Kind;
  if (event.kind == Kind::Down) mapper.MouseDown(pixels);
  if (event.kind == Kind::Move) mapper.MouseMove(pixels);
  if (event.kind == Kind::Up) mapper.MouseUp();
}

}  // namespace engine
