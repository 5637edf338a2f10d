#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace lido {
namespace {

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

std::string Reason() { return std::strerror(errno); }

// Closes the descriptor on every path out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// So that the rename itself survives a power cut.
void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  return temporary;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  if (target.empty()) return Fail(error, "no file name");
  const std::filesystem::path temporary = TemporaryPathFor(target);
  {
    // A stray temporary from an earlier crash is simply overwritten.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) return Fail(error, "cannot create " + temporary.string() + ": " + Reason());
    const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    const std::string reason = Reason();
    if (!written || !file.Close()) {
      std::remove(temporary.c_str());
      return Fail(error, "cannot write " + temporary.string() + ": " + (written ? Reason() : reason));
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const std::string reason = Reason();
    std::remove(temporary.c_str());
    return Fail(error, "cannot replace " + target.string() + ": " + reason);
  }
  SyncFolder(target.parent_path());
  return true;
}

bool AtomicFile::Read(const std::filesystem::path& file, std::string& bytes, size_t maxBytes, std::string* error) {
  bytes.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Fail(error, "missing");
  if (!std::filesystem::is_regular_file(file, ec)) return Fail(error, "not a regular file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(error, "cannot open: " + Reason());
  // Read in pieces rather than trusting the size the file system reports.
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    const size_t got = static_cast<size_t>(in.gcount());
    if (bytes.size() + got > maxBytes) {
      bytes.clear();
      return Fail(error, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.append(buffer, got);
  }
  if (in.bad()) {
    bytes.clear();
    return Fail(error, "cannot read: " + Reason());
  }
  return true;
}

}  // namespace lido
