#include "tools/lido/options_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/input_script.h"
#include "game/engine_names.h"
#include "tools/lido/run_stats.h"

namespace lido {
namespace {

namespace fs = std::filesystem;

// Enough for any summary and for the head of any report; a larger file is not a summary.
constexpr size_t kMostRecognised = 1 << 20;

bool IsPng(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

// One output option: what it writes, and how a file it wrote before is known.
struct Output {
  const char* option;
  const std::string* file;
  const char* kind;  // "a summary", in "is not <kind> that lido wrote"
  bool (*ours)(std::string_view bytes);
};

// The start of an existing regular file, read without following a link or waiting on a pipe.
std::string Head(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "";
  struct stat st {};
  std::string bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char buffer[64 * 1024];
    ssize_t n = 0;
    while (bytes.size() < kMostRecognised && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return bytes;
}

// The same file: the same device and inode (so a hard link counts too).
bool SameFile(const struct stat& st, const fs::path& other) {
  struct stat o {};
  return !other.empty() && ::stat(other.c_str(), &o) == 0 && o.st_dev == st.st_dev && o.st_ino == st.st_ino;
}

// `inner` is `outer` or inside it; both absolute and without links.
bool Within(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty() && std::next(o) == outer.end()) break;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// A folder as the system finds it: through its links, from the root (as far as it exists).
fs::path Real(const fs::path& folder) {
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  return ec ? fs::absolute(folder).lexically_normal() : real;
}

std::string Quoted(const fs::path& file) { return "'" + file.string() + "'"; }

// Where `file` will be written, or the problem: a folder that exists and that this user may
// write in (an atomic write puts a temporary beside the file), outside the data folders.
std::string Place(const std::string& option, const fs::path& file, const std::vector<fs::path>& dataFolders,
                  fs::path& target) {
  const fs::path absolute = fs::absolute(file).lexically_normal();
  const fs::path name = absolute.filename();
  if (name.empty() || name == "." || name == "..") return option + ": " + Quoted(file) + " is a folder, not a file";
  std::error_code ec;
  const fs::path folder = absolute.parent_path();
  if (!fs::exists(folder, ec)) return option + ": the folder " + Quoted(folder) + " does not exist";
  if (!fs::is_directory(folder, ec)) return option + ": " + Quoted(folder) + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return option + ": cannot write in the folder " + Quoted(folder) + " (" + std::strerror(errno) +
           "); give a file in a folder this user may write in";
  }
  const fs::path real = Real(folder);
  for (const fs::path& data : dataFolders) {
    if (!data.empty() && Within(real, Real(data))) {
      return option + ": " + Quoted(file) + " is in the data folder " + Quoted(data) +
             ", which holds the save, the settings and the log; write it somewhere else";
    }
  }
  target = real / name;
  // The permissions can say yes where the file system says no (root, /proc, a read-only
  // mount): the temporary that the write will use is created and removed once, now.
  const fs::path probe = AtomicFile::TemporaryPathFor(target);
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    return option + ": cannot write in the folder " + Quoted(folder) + " (" + std::strerror(errno) +
           "); give a file in a folder this user may write in";
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

// What is at `target` already, if anything, and whether this output may replace it.
std::string Existing(const Output& output, const fs::path& target, const Options& options, const fs::path& levelFile) {
  const std::string named = std::string(output.option) + ": " + Quoted(*output.file);
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return "";  // a new file
    return named + " cannot be looked at (" + std::strerror(errno) + ")";
  }
  if (S_ISLNK(st.st_mode)) {
    return named +
           " is a symbolic link; the game writes only to a new file or a regular file, so give the file "
           "itself or another name";
  }
  if (S_ISDIR(st.st_mode)) return named + " is a folder, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return named + " is a device, not a file";
  if (S_ISFIFO(st.st_mode)) return named + " is a named pipe (FIFO), not a file";
  if (!S_ISREG(st.st_mode)) return named + " is not a regular file";
  if (SameFile(st, levelFile)) return named + " is the level file";
  if (SameFile(st, options.inputScript)) return named + " is the input script this run plays";
  if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return named + " is a program (it may be executed)";
  if (::access(target.c_str(), W_OK) != 0) return named + " is read-only; the game does not replace it";
  if (!output.ours(Head(target))) {
    return named + " exists and is not " + output.kind +
           " that lido wrote; the game replaces only its own, so remove it or give another name";
  }
  return "";
}

}  // namespace

std::string CheckOutputFiles(const Options& options, const std::vector<fs::path>& dataFolders,
                             const fs::path& levelFile) {
  const Output outputs[] = {
      {"--summary", &options.summary, "a summary", IsSummaryJson},
      {"--report", &options.report, "a report", IsHtmlReport},
      {"--screenshot", &options.screenshot, "a PNG picture", IsPng},
      {"--record-input", &options.recordInput, "an input script", InputScript::IsScriptText},
  };
  std::vector<std::pair<const char*, fs::path>> checked;
  for (const Output& output : outputs) {
    if (output.file->empty()) continue;
    fs::path target;
    if (std::string problem = Place(output.option, *output.file, dataFolders, target); !problem.empty()) return problem;
    if (std::string problem = Existing(output, target, options, levelFile); !problem.empty()) return problem;
    for (const auto& [other, otherTarget] : checked) {
      if (otherTarget == target)
        return std::string(output.option) + " and " + other + " name the same file " + *output.file;
    }
    checked.emplace_back(output.option, target);
  }
  return "";
}

std::string CheckScriptShots(const InputScript& script, const fs::path& folder) {
  const fs::path place = folder.empty() ? fs::path(".") : folder;
  bool anyShot = false;
  for (const InputScript::Event& e : script.events()) {
    if (e.kind != InputScript::Event::Kind::Shot) continue;
    anyShot = true;
    struct stat st {};
    const fs::path file = folder / e.file;
    if (::lstat(file.c_str(), &st) == 0) {
      return "the input script's shot " + Quoted(e.file) + " would replace " + Quoted(file) +
             ", which exists; screenshots go only into new files, so move it away or rename the shot";
    }
  }
  if (anyShot && ::access(place.c_str(), W_OK | X_OK) != 0) {
    return "the input script's shots go beside it, but this user cannot write in " + Quoted(place) + " (" +
           std::strerror(errno) + ")";
  }
  return "";
}

}  // namespace lido
