#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Held by a game for as long as it uses a data folder. Two games on one folder would each save
// over the other's progress; the second one to start finds the lock taken and must not play.
// The lock is the operating system's (flock on <name>.lock in the folder, `name` being the
// game's), so it goes away with the process however that ends, and a crash never leaves the
// folder locked.
class DataFolderLock {
 public:
  // Tries to take the lock of the game called `name` on `folder` (which must exist) without
  // waiting. Once it is held, the temporary files that crashed runs left there are removed.
  DataFolderLock(const std::filesystem::path& folder, std::string_view name);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Not held because another game holds it (rather than because the folder or the lock file
  // cannot be written, which no closing of games mends).
  bool heldByAnotherGame() const { return heldByAnother_; }
  // Why it is not held, e.g. "another game (process 1234) is using the data folder /x", or
  // "the data folder /x is read-only ...".
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  bool heldByAnother_ = false;
  std::string error_;
};

}  // namespace engine
