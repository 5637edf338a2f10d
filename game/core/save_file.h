#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/serial/nrbf_record.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"

namespace lido {

// The save file, TamselGames.save in the folder of its beach (see ProgressFile), holding one PlayerData, and the last
// three good saves before it, TamselGames.save.1 (the newest) to .3. Writing never leaves a
// half-written save: the bytes go to a temporary file beside it and are renamed over it only
// once they are on disk and read back the same. Before that rename the save it replaces, once
// checked, becomes generation 1 and the older ones move up by one, so that at every moment of a
// write (a crash, a power cut) the last good save is still there under one of the four names.
// A save that is a symbolic link is written through to the file the link names; its
// generations and damaged copies lie beside that file. Deciding what to log, which generation to
// load and when to move a bad file aside is the caller's.
//
// A save may also be written in the background: the record is encoded on the calling thread and
// this file's own worker writes, flushes, reads back and renames it, one save at a time. The
// worker starts with the first such save and is joined, its last save written, when the file is
// destroyed. A SaveFile is used from one thread (its owner); only its worker runs beside it.
class SaveFile {
 public:
  static constexpr const char* kFileName = "TamselGames.save";
  // A damaged save is kept as TamselGames.save.bad-<date>-<time>.
  static constexpr const char* kBadSuffix = ".bad-";
  // Nothing the game writes comes near this; a larger file is damaged and is not read at all.
  static constexpr size_t kMaxFileSize = 16 * 1024 * 1024;
  // Older good saves kept beside the current one.
  static constexpr int kGenerations = 3;

  // The save of the beach being played, in the current data folder.
  SaveFile();
  explicit SaveFile(std::filesystem::path file);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // The save's name as given (a link stays a link).
  const std::filesystem::path& path() const { return path_; }
  // Generation 0 is the save itself (past any link), 1 to kGenerations the older ones.
  std::filesystem::path GenerationPath(int generation) const;
  // The damaged saves kept beside this one, oldest first.
  std::vector<std::filesystem::path> BadFiles() const;

  bool Exists() const;

  // True when the save now holds `data`; otherwise the previous save is untouched and `error`
  // says why (also when no data folder is chosen). The record and its bytes keep their room for
  // the next write, so that the autosave of a warm game allocates nothing. A background save
  // being written is waited for; one still waiting is dropped, as this one is newer.
  bool Write(const PlayerData& data, std::string* error = nullptr);

  // What became of a save handed to WriteInBackground.
  struct Outcome {
    uint64_t ticket = 0;
    bool ok = false;
    std::string error;
  };
  // Encodes `data` now and leaves the writing to the worker; returns at once with the save's
  // ticket. A save handed over while an older one still waits replaces it: the newest wins, and
  // the one replaced never has an outcome. Without threads (the browser, or none to be had) the
  // save is written before this returns, its outcome kept all the same.
  uint64_t WriteInBackground(const PlayerData& data);
  // The outcome of the last background save finished since the last call, or nothing.
  std::optional<Outcome> TakeFinished();
  // Returns once no background save waits or is being written.
  void WaitForBackground();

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
  ReadResult Read(int generation = 0) const;
  // When the generation was written, in seconds since 1970, or nothing when it is missing.
  std::optional<int64_t> WrittenAt(int generation) const;

  // Renames the generation to a new .bad-<date>-<time> name beside the save, never replacing an
  // older one. The new name, or nothing (and `error`) when it could not be moved.
  std::optional<std::filesystem::path> MoveAside(std::string* error = nullptr) const { return MoveAside(0, error); }
  std::optional<std::filesystem::path> MoveAside(int generation, std::string* error = nullptr) const;

  // The steps of a write, in order; afterStep (when set) runs after each, so that a test can
  // stop a write there as a crash would.
  enum class Step { TemporaryWritten, ThirdReplaced, SecondReplaced, FirstReplaced, SaveReplaced };
  std::function<void(Step)> afterStep;

 private:
  bool Write(const std::string& bytes, std::string* error);
  bool Commit(const std::string& bytes, std::string* error);
  bool StartWorker();
  void Work();
  void FollowLink();
  void Use(std::filesystem::path target);
  bool Promotable();
  void Rotate();
  void Reached(Step step) const {
    if (afterStep) afterStep(step);
  }
  std::filesystem::path FreeBadPath() const;

  std::filesystem::path path_;
  AtomicFile file_;
  // Generation 1 to kGenerations, and generation 1 written as a copy where links are not had.
  std::vector<std::filesystem::path> generations_;
  AtomicFile firstGeneration_;
  nrbf::ClassRecord record_;
  std::string bytes_;
  // What this file last wrote, to check the save before it becomes generation 1, and the room
  // to read a file back into.
  std::string written_;
  std::string readBack_;

  // The background save. Every member below is guarded by mutex_, except worker_ (the owner's)
  // and writing_ (the worker's while busy_).
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool stopping_ = false;
  // A save is being written (by the worker or by Write): the files belong to it alone.
  bool busy_ = false;
  bool queued_ = false;
  std::string queuedBytes_;
  uint64_t queuedTicket_ = 0;
  uint64_t lastTicket_ = 0;
  std::optional<Outcome> finished_;
  std::string writing_;
  std::thread worker_;
};

}  // namespace lido
