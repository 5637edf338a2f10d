#include "engine/platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/input_mapper.h"

namespace lido {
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

// The words of a line, up to its comment.
std::vector<std::string> Words(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ParseFrame(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

bool ParseCoordinate(const std::string& text, float& out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || std::abs(v) > 1e6) return false;
  out = static_cast<float>(v);
  return true;
}

std::string Number(float v) {
  // Whole pixels as whole numbers; the mouse gives nothing else.
  if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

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
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& what) {
      result.error = "line " + std::to_string(lineNumber) + ": " + what;
      return result;
    };
    Event e;
    if (!ParseFrame(w[0], e.frame)) return fail("'" + w[0] + "' is not a frame number");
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
      if (e.key == KeyCode::None) return fail("unknown key '" + w[2] + "'");
      e.pressed = w[3] == "down";
    } else if (kind == "shot") {
      e.kind = Event::Kind::Shot;
      if (words != 3) return fail("'shot' needs one file name");
      e.file = w[2];
      // A script from a bug report must not write outside where screenshots go.
      const bool plain = e.file.find_first_of("/\\") == std::string::npos && e.file != ".." && e.file.size() > 4 &&
                         e.file.ends_with(".png");
      if (!plain) return fail("'shot' needs a plain file name ending in .png, not '" + e.file + "'");
    } else if (kind == "quit") {
      e.kind = Event::Kind::Quit;
      if (words != 2) return fail("'quit' takes nothing more");
    } else {
      return fail("unknown event '" + kind + "'");
    }
    if (!script.events_.empty() && e.frame < script.events_.back().frame)
      return fail("frame " + w[0] + " comes after frame " + std::to_string(script.events_.back().frame));
    script.events_.push_back(std::move(e));
  }
  result.script = std::move(script);
  return result;
}

InputScript::Parsed InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Parsed result;
    result.error = "cannot read the input script " + file.string();
    return result;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Parsed result = Parse(text);
  if (!result) result.error = file.string() + ", " + result.error;
  return result;
}

void InputScript::Add(Event event) {
  event.frame = std::max(event.frame, lastFrame());
  events_.push_back(std::move(event));
}

std::string InputScript::Text(std::string_view program) const {
  std::string text =
      "# " + std::string(program) + " input script: <frame> down|move x y, up, key <name> down|up, shot <file>, quit\n";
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

void InputScriptPlayer::Touch(const InputScript::Event& event, InputMapper& mapper, Vector2 pixels) {
  using Kind = InputScript::Event::Kind;
  if (event.kind == Kind::Down) mapper.MouseDown(pixels);
  if (event.kind == Kind::Move) mapper.MouseMove(pixels);
  if (event.kind == Kind::Up) mapper.MouseUp();
}

}  // namespace lido
