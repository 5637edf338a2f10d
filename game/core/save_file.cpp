/*
 * Finds, reads, writes and sets aside the save on disk, leaving the encoding to PlayerData and the
 * file replacement to AtomicFile. Read sorts each outcome into a Status, so that a caller can tell
 * an absent save from one that cannot be opened or does not hold a PlayerData. An empty path means
 * there is no file to work on, and the public operations check for it before they touch the disk.
 * Write reuses the members bytes_ and record_, so two writes on one SaveFile must not overlap.
 */
#include "game/core/save_file.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/platform/data_folder.h"

namespace lido {

SaveFile::SaveFile() : file_(DataFolder::File(kFileName)) {}

SaveFile::SaveFile(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<std::filesystem::path> SaveFile::BadFiles() const {
  std::vector<std::filesystem::path> found;
  if (path().empty()) return found;
  const std::string prefix = path().filename().string() + kBadSuffix;
  std::error_code ec;
  // Errors land in `ec` instead of being thrown: a folder that cannot be listed gives an empty
  // result, and a failure midway keeps the names found so far.
  for (std::filesystem::directory_iterator it(path().parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) == 0) found.push_back(it->path());
  }
  // The names hold the time, so their order is the order they were kept in.
  std::sort(found.begin(), found.end());
  return found;
}

bool SaveFile::Exists() const {
  std::error_code ec;
  return !path().empty() && std::filesystem::exists(path(), ec);
}

bool SaveFile::Write(const PlayerData& data, std::string* error) {
  if (path().empty()) {
    if (error) *error = "no data folder chosen";
    return false;
  }
  data.Serialize(bytes_, record_);
  return file_.Replace(bytes_, error);
}

SaveFile::ReadResult SaveFile::Read() const {
  ReadResult result;
  if (path().empty()) {
    result.status = Status::Missing;
    result.error = "missing";
    return result;
  }
  std::string bytes;
  AtomicFile::ReadFailure failure = AtomicFile::ReadFailure::None;
  if (!AtomicFile::Read(path(), bytes, kMaxFileSize, &result.error, &failure)) {
    switch (failure) {
      case AtomicFile::ReadFailure::Missing: result.status = Status::Missing; break;
      case AtomicFile::ReadFailure::TooLarge: result.status = Status::Damaged; break;
      // A failed read that names no cause counts as Unreadable, so it is not mistaken for an
      // absent save.
      case AtomicFile::ReadFailure::None:
      case AtomicFile::ReadFailure::CannotOpen: result.status = Status::Unreadable; break;
    }
    return result;
  }
  PlayerDataParseResult parsed = PlayerData::Deserialize(bytes);
  if (!parsed) {
    // FromRecord uses the same prefix for a missing or mistyped member, so a stream of the right
    // class that lacks "money" is NotPlayerData, not Damaged.
    result.status = parsed.error.rfind("not a PlayerData", 0) == 0 ? Status::NotPlayerData : Status::Damaged;
    result.error = std::move(parsed.error);
    return result;
  }
  result.status = Status::Loaded;
  result.data = std::move(parsed.data);
  return result;
}

std::optional<std::filesystem::path> SaveFile::MoveAside(std::string* error) const {
  if (path().empty()) {
    if (error) *error = "no data folder chosen";
    return std::nullopt;
  }
  // The free name has to be found first, since a POSIX rename silently replaces an existing file
  // of the target name.
  const std::filesystem::path bad = FreeBadPath();
  if (std::rename(path().c_str(), bad.c_str()) != 0) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  return bad;
}

// TamselGames.save.bad-20261223-154901, with -2, -3... when that second already has one.
std::filesystem::path SaveFile::FreeBadPath() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path().string() + kBadSuffix + stamp;
  std::error_code ec;
  std::filesystem::path candidate = base;
  auto taken = [&](const std::filesystem::path& p) {
    // symlink_status does not follow links, so a link whose target is gone still counts as taken.
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
  };
  for (int n = 2; taken(candidate) && n < 1000; ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace lido
