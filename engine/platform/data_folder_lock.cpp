#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/atomic_file.h"

namespace engine {
namespace {

// The holder writes its process id into the lock file, so that the refusal can name it.
std::string Holder(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return "";
  std::string id(text, static_cast<size_t>(n));
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

// Why the game cannot write in `folder`, where it keeps its save: no closing of games mends it.
std::string FolderProblem(const std::filesystem::path& folder, int reason) {
  const std::string why = std::strerror(reason);
  if (reason == EROFS) {
    return "the data folder " + folder.string() + " is on a read-only file system (" + why +
           "); the game saves there, so give a folder it may write in with --data-dir";
  }
  return "the data folder " + folder.string() + " cannot be written by this user (" + why +
         "); the game saves there, so let this user write it or give another folder with --data-dir";
}

std::string LockFileProblem(const std::filesystem::path& file, int reason) {
  const std::string why = std::strerror(reason);
  if (reason == EACCES || reason == EPERM) {
    return "the lock file " + file.string() + " cannot be written by this user (" + why +
           "); let this user write it, or remove it";
  }
  return "cannot open the lock file " + file.string() + ": " + why;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, std::string_view name) {
  // A folder the game cannot write in would fail at the first save, long after the start.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error_ = FolderProblem(folder, errno);
    return;
  }
  const std::filesystem::path file = folder / (std::string(name) + ".lock");
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int reason = errno;
    error_ = reason == EROFS ? FolderProblem(folder, reason) : LockFileProblem(file, reason);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    if (reason == EWOULDBLOCK) {
      const std::string holder = Holder(fd);
      heldByAnother_ = true;
      error_ = "another game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
               " is using the data folder " + folder.string();
    } else {
      error_ = "cannot lock " + file.string() + ": " + std::strerror(reason);
    }
    ::close(fd);
    return;
  }
  fd_ = fd;
  const std::string id = std::to_string(::getpid()) + "\n";
  const bool named =
      ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, id.data(), id.size(), 0) == static_cast<ssize_t>(id.size());
  static_cast<void>(named);  // without the id only a second game's message is vaguer; the lock holds
  AtomicFile::RemoveStaleTemporaries(folder);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
