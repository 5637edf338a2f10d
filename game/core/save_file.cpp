#include "game/core/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"

namespace lido {

SaveFile::SaveFile() : path_(DataFolder::File(kFileName)) {}

SaveFile::SaveFile(std::filesystem::path file) : path_(std::move(file)) {}

std::filesystem::path SaveFile::badPath() const {
  std::filesystem::path bad = path_;
  bad += kBadSuffix;
  return bad;
}

bool SaveFile::Exists() const {
  std::error_code ec;
  return !path_.empty() && std::filesystem::exists(path_, ec);
}

bool SaveFile::Write(const PlayerData& data, std::string* error) const {
  if (path_.empty()) {
    if (error) *error = "no data folder chosen";
    return false;
  }
  return AtomicFile::Write(path_, data.Serialize(), error);
}

SaveFile::ReadResult SaveFile::Read() const {
  ReadResult result;
  if (!Exists()) {
    result.status = Status::Missing;
    result.error = "missing";
    return result;
  }
  std::string bytes;
  if (!AtomicFile::Read(path_, bytes, kMaxFileSize, &result.error)) {
    result.status = Status::Damaged;
    return result;
  }
  PlayerDataParseResult parsed = PlayerData::Deserialize(bytes);
  if (!parsed) {
    result.status = parsed.error.rfind("not a PlayerData", 0) == 0 ? Status::NotPlayerData : Status::Damaged;
    result.error = std::move(parsed.error);
    return result;
  }
  result.status = Status::Loaded;
  result.data = std::move(parsed.data);
  return result;
}

bool SaveFile::MoveAside(std::string* error) const {
  // rename replaces an older .bad in one step.
  if (path_.empty() || std::rename(path_.c_str(), badPath().c_str()) != 0) {
    if (error) *error = path_.empty() ? "no data folder chosen" : std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace lido
