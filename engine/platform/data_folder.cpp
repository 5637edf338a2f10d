/*
 * Holds the process-wide choice of a data folder and a state folder and builds file paths from it.
 * Choose takes the command-line folder or the user's own folders and applies them through Set and
 * SetState, which create a folder before recording it, so a failure keeps the earlier choice.
 * SetState needs a data folder chosen first.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// Set fills both paths and Clear empties both, so state is never empty while folder is set.
struct Choice {
  std::filesystem::path folder;
  std::filesystem::path state;
  unsigned generation = 0;
};

// Path and StatePath return references into this one object, so a reference kept by a caller
// changes with the next choice.
Choice& Current() {
  static Choice choice;
  return choice;
}

}  // namespace

namespace {

// The XDG base directory `variable`, else its default under the home folder.
std::filesystem::path BaseFolder(const char* variable, const char* underHome, std::string_view name) {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv(variable); xdg && *xdg) {
    return std::filesystem::path(xdg) / name;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / underHome / name;
  }
  return {};
}

bool MakeFolder(const std::filesystem::path& folder, std::string_view what) {
  if (folder.empty()) {
    Log::Error(std::string(what) + ": no folder given");
    return false;
  }
  std::error_code ec;
  // The return value is also false for a folder that already exists, so failure is read from ec
  // and from the check that follows.
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    Log::Error(std::string(what) + " " + folder.string() +
               " cannot be created: " + (ec ? ec.message() : std::string("not a folder")));
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path DataFolder::UserFolder(std::string_view name) {
  return BaseFolder("XDG_DATA_HOME", "share", name);
}

std::filesystem::path DataFolder::UserStateFolder(std::string_view name) {
  return BaseFolder("XDG_STATE_HOME", "state", name);
}

bool DataFolder::Choose(const std::filesystem::path& commandLineFolder, std::string_view name) {
  // A failure here is final: the user's folders are not tried instead.
  if (!commandLineFolder.empty()) return Set(commandLineFolder);
  const std::filesystem::path folder = UserFolder(name);
  if (folder.empty()) {
    Log::Error("Data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
    return false;
  }
  if (!Set(folder)) return false;
  // Without a state folder the logs stay beside the save, which is still better than none.
  const std::filesystem::path state = UserStateFolder(name);
  // The result can be ignored, because Set has already pointed the state at the data folder.
  if (!state.empty()) SetState(state);
  return true;
}

bool DataFolder::Set(const std::filesystem::path& folder) {
  if (!MakeFolder(folder, "Data folder")) return false;
  Current().folder = folder;
  // This undoes an earlier SetState, so a separate state folder must be set again after each Set.
  Current().state = folder;
  ++Current().generation;
  return true;
}

bool DataFolder::SetState(const std::filesystem::path& folder) {
  if (!IsSet()) {
    Log::Error("State folder: no data folder is chosen");
    return false;
  }
  if (!MakeFolder(folder, "State folder")) return false;
  // The generation is left alone, so a cache that watches it does not notice this move.
  Current().state = folder;
  return true;
}

void DataFolder::Clear() {
  Current().folder.clear();
  Current().state.clear();
  ++Current().generation;
}

bool DataFolder::IsSet() { return !Current().folder.empty(); }

const std::filesystem::path& DataFolder::Path() { return Current().folder; }

std::filesystem::path DataFolder::File(std::string_view name) {
  if (!IsSet()) return {};
  // The name should be relative: joining an absolute path would replace the folder altogether.
  return Current().folder / std::filesystem::path(name);
}

const std::filesystem::path& DataFolder::StatePath() { return Current().state; }

std::filesystem::path DataFolder::StateFile(std::string_view name) {
  // Testing the data folder is enough, since both paths are set and cleared together.
  if (!IsSet()) return {};
  return Current().state / std::filesystem::path(name);
}

unsigned DataFolder::generation() { return Current().generation; }

}  // namespace engine
