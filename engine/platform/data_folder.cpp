#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Choice {
  std::filesystem::path folder;
  unsigned generation = 0;
};

Choice& Current() {
  static Choice choice;
  return choice;
}

}  // namespace

namespace {

std::filesystem::path UserDataFolder(std::string_view name) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / name;
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / name;
  }
  return {};
}

}  // namespace

std::filesystem::path DataFolder::UserFolder(std::string_view name) { return UserDataFolder(name); }

bool DataFolder::Choose(const std::filesystem::path& commandLineFolder, std::string_view name) {
  if (!commandLineFolder.empty()) return Set(commandLineFolder);
  const std::filesystem::path folder = UserFolder(name);
  if (folder.empty()) {
    Log::Error("Data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
    return false;
  }
  return Set(folder);
}

bool DataFolder::Set(const std::filesystem::path& folder) {
  if (folder.empty()) {
    Log::Error("Data folder: no folder given");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    Log::Error("Data folder " + folder.string() +
               " cannot be created: " + (ec ? ec.message() : std::string("not a folder")));
    return false;
  }
  Current().folder = folder;
  ++Current().generation;
  return true;
}

void DataFolder::Clear() {
  Current().folder.clear();
  ++Current().generation;
}

bool DataFolder::IsSet() { return !Current().folder.empty(); }

const std::filesystem::path& DataFolder::Path() { return Current().folder; }

std::filesystem::path DataFolder::File(std::string_view name) {
  if (!IsSet()) return {};
  return Current().folder / std::filesystem::path(name);
}

unsigned DataFolder::generation() { return Current().generation; }

}  // namespace engine
