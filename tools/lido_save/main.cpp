// lido-save: look into a save file and write one by hand.
//   lido-save show FILE                  prints the record as JSON
//   lido-save write [--level L] FILE     reads such JSON on standard input and writes the save file
//   lido-save list FILE                  lists the save, its older generations and its damaged copies
//   lido-save beaches FOLDER             the data folder's progress and each beach's save in it
// Bad input gets a clear message and exit status 2, and nothing is written. Values the club
// cannot hold (more helpers than the shop sells, a negative time...) are brought into the
// ranges of the level (the game's own level unless --level says another), one line each.

#include <charconv>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/user_text.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"
#include "game/core/player_data_limits.h"
#include "game/core/progress_file.h"
#include "game/core/save_file.h"
#include "game/core/save_system.h"
#include "game/level/level_loader.h"
#include "tools/lido_save/save_commands.h"

namespace lido {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kBadInput = 2;

int Usage() {
  std::cerr << SaveUsageText();
  return kBadInput;
}

int Refuse(const std::string& message) {
  std::cerr << "lido-save: " << message << "\n";
  return kBadInput;
}

// Where the parser stopped and why, without the library's error code: "line 3, column 12:
// syntax error ...".
std::string ParseErrorPlace(const Json::parse_error& e) {
  std::string what = e.what();
  const size_t at = what.find("at line ");
  return at == std::string::npos ? what : what.substr(at + 3);
}

// The shortest decimal that reads back as the same float, so 2.8f shows as 2.8.
Json FloatJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::stod(std::string(text, end));
}

template <class T>
Json ArrayJson(const std::optional<std::vector<T>>& array) {
  if (!array) return nullptr;
  Json out = Json::array();
  for (const T v : *array) out.push_back(static_cast<T>(v));
  return out;
}

Json ToJson(const PlayerData& d) {
  Json j;
  PlayerData::ForEachMember(
      [&](const char* name, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, float>) {
          j[name] = FloatJson(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
          j[name] = value;
        } else {
          j[name] = ArrayJson(value);
        }
      },
      d);
  return j;
}

// Reads the members of the JSON record, remembering the first problem.
class JsonFields {
 public:
  explicit JsonFields(const Json& json) : json_(json) {}

  void Read(const char* name, int32_t& out) {
    const Json* v = Get(name);
    if (!v) return;
    const std::optional<int32_t> whole = Int32(*v);
    if (!whole) return Fail(std::string("\"") + name + "\" must be a whole number from -2147483648 to 2147483647");
    out = *whole;
  }
  void Read(const char* name, bool& out) {
    const Json* v = Get(name);
    if (!v) return;
    if (!v->is_boolean()) return Fail(std::string("\"") + name + "\" must be true or false");
    out = v->get<bool>();
  }
  void Read(const char* name, float& out) {
    const Json* v = Get(name);
    if (!v) return;
    // A time the save could not hold is shown as null; it reads back as such and is then
    // brought into range like any other.
    if (v->is_null()) {
      out = std::numeric_limits<float>::quiet_NaN();
      return;
    }
    const bool fits = v->is_number() && std::abs(v->get<double>()) <= std::numeric_limits<float>::max();
    if (!fits) return Fail(std::string("\"") + name + "\" must be a number");
    out = static_cast<float>(v->get<double>());
  }
  void Read(const char* name, std::optional<std::vector<bool>>& out) {
    const Json* v = Get(name);
    if (!v) return;
    if (v->is_null()) return out.reset();
    if (!v->is_array()) return Fail(std::string("\"") + name + "\" must be an array of true/false or null");
    std::vector<bool> values;
    for (const Json& e : *v) {
      if (!e.is_boolean()) return Fail(std::string("\"") + name + "\" must hold only true or false");
      values.push_back(e.get<bool>());
    }
    out = std::move(values);
  }
  void Read(const char* name, std::optional<std::vector<int32_t>>& out) {
    const Json* v = Get(name);
    if (!v) return;
    if (v->is_null()) return out.reset();
    if (!v->is_array()) return Fail(std::string("\"") + name + "\" must be an array of whole numbers or null");
    std::vector<int32_t> values;
    for (const Json& e : *v) {
      const std::optional<int32_t> whole = Int32(e);
      if (!whole) return Fail(std::string("\"") + name + "\" must hold only 32-bit whole numbers");
      values.push_back(*whole);
    }
    out = std::move(values);
  }

  const std::string& error() const { return error_; }

 private:
  // JSON has one kind of number: 120, 120.0 and 1.2e2 are the same whole number, as an editor
  // or another tool may write it. Only a fraction or a value out of range is refused.
  static std::optional<int32_t> Int32(const Json& v) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned()) {
      if (v.get<uint64_t>() > static_cast<uint64_t>(highest)) return std::nullopt;
      return static_cast<int32_t>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
      const int64_t i = v.get<int64_t>();
      if (i < lowest || i > highest) return std::nullopt;
      return static_cast<int32_t>(i);
    }
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    if (!(d >= static_cast<double>(lowest) && d <= static_cast<double>(highest)) || std::trunc(d) != d)
      return std::nullopt;
    return static_cast<int32_t>(d);
  }
  const Json* Get(const char* name) {
    if (!error_.empty()) return nullptr;
    const auto found = json_.find(name);
    if (found == json_.end()) {
      Fail(std::string("member \"") + name + "\" is missing");
      return nullptr;
    }
    return &*found;
  }
  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  const Json& json_;
  std::string error_;
};

std::optional<PlayerData> FromJson(const Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the record must be a JSON object";
    return std::nullopt;
  }
  const auto& names = PlayerData::MemberNames();
  const std::set<std::string_view> known(names.begin(), names.end());
  for (const auto& [key, value] : json.items()) {
    if (!known.count(key)) {
      error = "unknown member \"" + EchoOf(key) + "\"";
      return std::nullopt;
    }
  }
  PlayerData d;
  JsonFields f(json);
  PlayerData::ForEachMember([&](const char* name, auto& value) { f.Read(name, value); }, d);
  if (!f.error().empty()) {
    error = f.error();
    return std::nullopt;
  }
  return d;
}

int Show(const std::string& file) {
  const SaveFile save(file);
  const SaveFile::ReadResult read = save.Read();
  if (!read) return Refuse(file + ": " + read.error);
  std::cout << ToJson(*read.data).dump(2) << "\n";
  return 0;
}

std::string LocalTime(int64_t seconds) {
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// One line per file, newest generation first: its name, when it was written and what it holds
// (or why it cannot be read), then the damaged copies kept aside.
int List(const std::string& file) {
  const SaveFile save(file);
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  bool any = false;
  for (int g = 0; g <= SaveFile::kGenerations; ++g) {
    const std::optional<int64_t> writtenAt = save.WrittenAt(g);
    if (!writtenAt) continue;
    any = true;
    const SaveFile::ReadResult read = save.Read(g);
    std::cout << (g == 0 ? "save     " : "backup " + std::to_string(g) + " ")
              << save.GenerationPath(g).filename().string() << "  " << LocalTime(*writtenAt) << " ("
              << SaveSystem::AgeWords(std::max<int64_t>(0, now - *writtenAt)) << " ago)  ";
    if (read) {
      std::cout << "money " << read.data->money << ", tutorial step " << read.data->tutorialStep << ", zone "
                << read.data->unlockedSeatZones << "\n";
    } else {
      std::cout << "cannot be read: " << read.error << "\n";
    }
  }
  for (const std::filesystem::path& bad : save.BadFiles()) {
    any = true;
    std::cout << "damaged  " << bad.filename().string() << "\n";
  }
  if (!any) return Refuse(file + ": no save and no older generation of it");
  return 0;
}

// Only looks: a progress file that cannot be used is told of, not moved aside as the game does.
int Beaches(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return Refuse(folder + ": not a folder");
  const std::filesystem::path progressFile = std::filesystem::path(folder) / ProgressFile::kFileName;
  std::optional<ProgressFile::Progress> progress;
  if (!std::filesystem::exists(progressFile, ec)) {
    std::cout << "progress  none: a club from before the second beach, played on beach 1\n";
  } else {
    std::ifstream in(progressFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ProgressFile::ReadResult read = ProgressFile::Parse(text);
    if (read.status == ProgressFile::Status::Loaded) {
      progress = read.progress;
      std::cout << "progress  " << ProgressFile::kFileName << ", beach " << progress->played << " played"
                << (progress->savedAt ? ", last saved " + LocalTime(*progress->savedAt) : std::string()) << "\n";
    } else {
      std::cout << "progress  " << ProgressFile::kFileName << " cannot be used: " << read.error << "\n";
    }
  }
  for (int beach = 1; beach <= ProgressFile::kBeaches; ++beach) {
    const std::filesystem::path file = ProgressFile::SaveFolderIn(folder, beach) / SaveFile::kFileName;
    const ProgressFile::Beach* entry = progress ? progress->Find(beach) : nullptr;
    std::cout << "beach " << beach << "   " << file.string();
    if (entry) {
      const int minutes = static_cast<int>(entry->clubSeconds / 60);
      std::cout << "  open" << (entry->finished ? ", finished" : "") << ", played " << minutes / 60 << ":"
                << (minutes % 60 < 10 ? "0" : "") << minutes % 60 << ", helpers earn "
                << static_cast<int>(entry->helpersRate) << " a minute";
    }
    const SaveFile::ReadResult read = SaveFile(file).Read();
    if (read) {
      std::cout << "  money " << read.data->money << "\n";
    } else {
      std::cout << (read.status == SaveFile::Status::Missing ? "  no save\n"
                                                             : "  cannot be read: " + read.error + "\n");
    }
  }
  return 0;
}

int Write(const std::string& file, const std::filesystem::path& levelFile) {
  const LevelLoader::Result level = LevelLoader::Load(levelFile);
  if (!level) return Refuse(level.error);
  const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& e) {
    return Refuse("standard input is not valid JSON (" + ParseErrorPlace(e) + ")");
  }
  std::string error;
  std::optional<PlayerData> data = FromJson(json, error);
  if (!data) return Refuse(error);
  for (const std::string& line : PlayerDataLimits::FromLevel(*level.level).Clamp(*data)) {
    std::cerr << "lido-save: " << line << "\n";
  }
  if (!SaveFile(file).Write(*data, &error)) {
    std::cerr << "lido-save: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace lido

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "show") return lido::Show(args[1]);
  if (args.size() == 2 && args[0] == "list") return lido::List(args[1]);
  if (args.size() == 2 && args[0] == "beaches") return lido::Beaches(args[1]);
  if (args.size() == 2 && args[0] == "write") return lido::Write(args[1], lido::LevelLoader::DefaultFile());
  if (args.size() == 4 && args[0] == "write" && args[1] == "--level") return lido::Write(args[3], args[2]);
  return lido::Usage();
}
