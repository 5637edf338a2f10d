#include "engine/platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool NewFile::Write(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  // O_EXCL refuses any name that exists, a dangling link included; O_NOFOLLOW says so twice.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return fail(file.string() + " already exists; the game does not replace it");
    return fail("cannot create " + file.string() + ": " + std::strerror(errno));
  }
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data += n;
    left -= static_cast<size_t>(n);
  }
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (left > 0 || !closed) {
    // The name is ours: we created it a moment ago.
    ::unlink(file.c_str());
    return fail("cannot write " + file.string() + ": " + std::strerror(left > 0 ? writeError : errno));
  }
  return true;
}

}  // namespace engine
