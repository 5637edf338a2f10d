#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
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
  // fd_ is cleared first so that the destructor cannot close the same number again, which might by
  // then belong to another file. The result matters because a write error may only surface at
  // close.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// write may take fewer bytes than asked: if 4 of 10 are accepted, data moves on by 4 and the loop
// goes round for the other 6. A call interrupted by a signal before it wrote anything is repeated.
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

constexpr std::string_view kTemporaryMark = ".tmp-";

// name.tmp-<digits>: what TemporaryPathFor makes.
bool IsTemporaryName(const std::string& name) {
  const size_t mark = name.rfind(kTemporaryMark);
  // For "save.tmp-12" the mark is found at 4 and "12" is left; ".tmp-12" is refused because no
  // target name precedes the mark.
  if (mark == std::string::npos || mark == 0) return false;
  const std::string digits = name.substr(mark + kTemporaryMark.size());
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// So that the rename itself survives a power cut.
void SyncFolder(const std::filesystem::path& folder) {
  // A target without a folder part lives in the working directory, hence ".".
  FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += std::string(kTemporaryMark) + std::to_string(::getpid());
  return temporary;
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  // The step to the next entry sets ec afresh, so a file that cannot be removed does not end the
  // walk.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsTemporaryName(it->path().filename().string())) {
      std::filesystem::remove(it->path(), ec);
    }
  }
}

AtomicFile::AtomicFile(std::filesystem::path target)
    : target_(std::move(target)), temporary_(TemporaryPathFor(target_)), folder_(target_.parent_path()) {}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  return AtomicFile(target).Replace(bytes, error);
}

bool AtomicFile::Replace(std::string_view bytes, std::string* error) const {
  return WriteTemporary(bytes, error) && CommitTemporary(error);
}

bool AtomicFile::WriteTemporary(std::string_view bytes, std::string* error) const {
  if (target_.empty()) return Fail(error, "no file name");
  // A stray temporary of an earlier process with the same id is removed, and so is whatever
  // else was put at its name: the bytes go only into a file created here, never through a link
  // into another file. (The rename then replaces the target's name, whatever it is now, and
  // never writes into what it pointed to.)
  ::unlink(temporary_.c_str());
  FileDescriptor file(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) return Fail(error, "cannot create " + temporary_.string() + ": " + Reason());
  const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0;
  const int writeError = errno;
  if (!written || !file.Close()) {
    const int why = written ? errno : writeError;
    std::remove(temporary_.c_str());
    return Fail(error, "cannot write " + temporary_.string() + ": " + std::strerror(why));
  }
  return true;
}

bool AtomicFile::CommitTemporary(std::string* error) const {
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const std::string reason = Reason();
    std::remove(temporary_.c_str());
    return Fail(error, "cannot replace " + target_.string() + ": " + reason);
  }
  SyncFolder(folder_);
  return true;
}

void AtomicFile::DropTemporary() const { std::remove(temporary_.c_str()); }

bool AtomicFile::Read(const std::filesystem::path& file, std::string& bytes, size_t maxBytes, std::string* error,
                      ReadFailure* failure) {
  bytes.clear();
  auto fail = [&](ReadFailure why, std::string text) {
    if (failure) *failure = why;
    return Fail(error, std::move(text));
  };
  if (failure) *failure = ReadFailure::None;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // A folder that may not be searched hides the file: that is not the same as no file.
  if (status.type() == std::filesystem::file_type::not_found) return fail(ReadFailure::Missing, "missing");
  if (ec) return fail(ReadFailure::CannotOpen, "cannot open: " + ec.message());
  if (status.type() != std::filesystem::file_type::regular) return fail(ReadFailure::CannotOpen, "not a regular file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(ReadFailure::CannotOpen, "cannot open: " + Reason());
  // Read in pieces rather than trusting the size the file system reports.
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    const size_t got = static_cast<size_t>(in.gcount());
    // Checked before appending, so bytes never grows past maxBytes; a file of exactly that size is
    // accepted.
    if (bytes.size() + got > maxBytes) {
      bytes.clear();
      return fail(ReadFailure::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.append(buffer, got);
  }
  // Reaching the end sets eof and fail but not bad, so a normal end of file does not land here.
  if (in.bad()) {
    bytes.clear();
    return fail(ReadFailure::CannotOpen, "cannot read: " + Reason());
  }
  return true;
}

}  // namespace engine
