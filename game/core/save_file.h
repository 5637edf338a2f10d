#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/serial/nrbf_record.h"
#include "game/core/player_data.h"

namespace lido {

// The save file, TamselGames.save in the data folder, holding one PlayerData. Writing never
// leaves a half-written save: the bytes go to a temporary file beside it and are renamed over
// it only once they are on disk. Deciding what to log and when to move a bad file aside is the
// caller's.
class SaveFile {
 public:
  static constexpr const char* kFileName = "TamselGames.save";
  // A damaged save is kept as TamselGames.save.bad-<date>-<time>.
  static constexpr const char* kBadSuffix = ".bad-";
  // Nothing the game writes comes near this; a larger file is damaged and is not read at all.
  static constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

  // The save in the current data folder.
  SaveFile();
  explicit SaveFile(std::filesystem::path file);

  const std::filesystem::path& path() const { return file_.target(); }
  // The damaged saves kept beside this one, oldest first.
  std::vector<std::filesystem::path> BadFiles() const;

  bool Exists() const;

  // True when the save now holds `data`; otherwise the previous save is untouched and `error`
  // says why (also when no data folder is chosen). The record and its bytes keep their room for
  // the next write, so that the autosave of a warm game allocates nothing.
  bool Write(const PlayerData& data, std::string* error = nullptr);

  // Damaged: read and found not to be a save (or far too large for one). Unreadable: there is
  // a file, but it could not be opened or read (its permissions, a disk error, a folder).
  enum class Status { Loaded, Missing, NotPlayerData, Damaged, Unreadable };
  struct ReadResult {
    Status status = Status::Missing;
    std::optional<PlayerData> data;
    // "missing", "not a PlayerData: ...", what is damaged and where, or why it cannot be read.
    std::string error;
    explicit operator bool() const { return data.has_value(); }
  };
  ReadResult Read() const;

  // Renames the save to a new .bad-<date>-<time> name beside it, never replacing an older one.
  // The new name, or nothing (and `error`) when it could not be moved.
  std::optional<std::filesystem::path> MoveAside(std::string* error = nullptr) const;

 private:
  std::filesystem::path FreeBadPath() const;

  AtomicFile file_;
  nrbf::ClassRecord record_;
  std::string bytes_;
};

}  // namespace lido
