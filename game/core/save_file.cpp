#include "game/core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/platform/data_folder.h"
#include "game/engine_names.h"
#include "game/core/progress_file.h"

namespace lido {

namespace {

// The file a chain of symbolic links ends at (the name itself when it is no link). A link may
// name a file that does not exist yet: the save is then created there.
std::filesystem::path Resolve(const std::filesystem::path& file) {
  std::filesystem::path at = file;
  std::error_code ec;
  // As many hops as the system itself follows.
  for (int hop = 0; hop < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)); ++hop) {
    const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
    if (ec) break;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return at.lexically_normal();
}

// Reads at most `limit` bytes of `file` into `bytes`, which keeps its room. False when it cannot
// be read.
bool ReadInto(const std::filesystem::path& file, std::string& bytes, size_t limit) {
  bytes.resize(limit);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t got = 0;
  bool ok = true;
  while (got < limit) {
    const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return ok;
}

bool IsRegularFile(const std::filesystem::path& file) {
  struct stat status {};
  return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Renames `from` over `to`. A missing `from` is nothing to do; one that cannot be moved stays
// where it is and is replaced by the next younger one.
void MoveUp(const std::filesystem::path& from, const std::filesystem::path& to) {
  static_cast<void>(std::rename(from.c_str(), to.c_str()));
}

}  // namespace

SaveFile::SaveFile() : SaveFile(ProgressFile::SavePath(ProgressFile::PlayedBeach())) {}

SaveFile::SaveFile(std::filesystem::path file) : path_(std::move(file)), file_(path_), firstGeneration_({}) {
  Use(path_.empty() ? path_ : Resolve(path_));
}

void SaveFile::Use(std::filesystem::path target) {
  file_ = AtomicFile(target);
  generations_.clear();
  for (int n = 1; n <= kGenerations && !target.empty(); ++n) {
    std::filesystem::path generation = target;
    generation += "." + std::to_string(n);
    generations_.push_back(std::move(generation));
  }
  firstGeneration_ = AtomicFile(generations_.empty() ? std::filesystem::path() : generations_.front());
  // What was written through another name says nothing about this one.
  written_.clear();
}

// A link placed or changed while the game runs is followed from the next write on.
void SaveFile::FollowLink() {
  std::error_code ec;
  const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(path_, ec));
  if (!link && file_.target() == path_) return;
  std::filesystem::path target = link ? Resolve(path_) : path_;
  if (target != file_.target()) Use(std::move(target));
}

std::filesystem::path SaveFile::GenerationPath(int generation) const {
  if (path_.empty()) return {};
  const std::filesystem::path save = Resolve(path_);
  if (generation == 0) return save;
  std::filesystem::path older = save;
  older += "." + std::to_string(generation);
  return older;
}

std::vector<std::filesystem::path> SaveFile::BadFiles() const {
  std::vector<std::filesystem::path> found;
  if (path().empty()) return found;
  const std::filesystem::path save = GenerationPath(0);
  const std::string prefix = save.filename().string() + kBadSuffix;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(save.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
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

SaveFile::~SaveFile() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The worker writes the save still waiting before it ends.
  if (worker_.joinable()) worker_.join();
}

bool SaveFile::Write(const PlayerData& data, std::string* error) {
  if (path().empty()) {
    if (error) *error = "no data folder chosen";
    return false;
  }
  data.Serialize(bytes_, record_);
  return Write(bytes_, error);
}

bool SaveFile::Write(const std::string& bytes, std::string* error) {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
    // A save still waiting is older than this one.
    queued_ = false;
    busy_ = true;
  }
  const bool ok = Commit(bytes, error);
  {
    const std::lock_guard lock(mutex_);
    busy_ = false;
  }
  idle_.notify_all();
  return ok;
}

uint64_t SaveFile::WriteInBackground(const PlayerData& data) {
  data.Serialize(bytes_, record_);
  if (!StartWorker()) {
    // No worker to be had: the save is written here and now, and told as the worker would.
    Outcome outcome{.ticket = ++lastTicket_};
    if (path().empty()) {
      outcome.error = "no data folder chosen";
    } else {
      outcome.ok = Write(bytes_, &outcome.error);
    }
    const std::lock_guard lock(mutex_);
    finished_ = std::move(outcome);
    return lastTicket_;
  }
  uint64_t ticket = 0;
  {
    const std::lock_guard lock(mutex_);
    // Swapped, not copied: each buffer keeps its room, so a warm autosave allocates nothing.
    std::swap(bytes_, queuedBytes_);
    queued_ = true;
    ticket = queuedTicket_ = ++lastTicket_;
  }
  wake_.notify_all();
  return ticket;
}

bool SaveFile::StartWorker() {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads.
  return false;
#else
  if (worker_.joinable()) return true;
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // The system has no thread to spare: the caller saves on the spot.
    return false;
  }
  return true;
#endif
}

std::optional<SaveFile::Outcome> SaveFile::TakeFinished() {
  const std::lock_guard lock(mutex_);
  std::optional<Outcome> outcome = std::move(finished_);
  finished_.reset();
  return outcome;
}

void SaveFile::WaitForBackground() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !busy_ && !queued_; });
}

void SaveFile::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (queued_ && !busy_); });
    if (!queued_ || busy_) return;
    queued_ = false;
    busy_ = true;
    std::swap(queuedBytes_, writing_);
    const uint64_t ticket = queuedTicket_;
    lock.unlock();
    Outcome outcome{.ticket = ticket};
    if (path().empty()) {
      outcome.error = "no data folder chosen";
    } else {
      outcome.ok = Commit(writing_, &outcome.error);
    }
    lock.lock();
    busy_ = false;
    finished_ = std::move(outcome);
    idle_.notify_all();
  }
}

// Writes, checks, rotates and renames: run by one thread at a time (busy_ held).
bool SaveFile::Commit(const std::string& bytes, std::string* error) {
  FollowLink();
  if (!file_.WriteTemporary(bytes, error)) return false;
  // One byte more than was written shows a file that came out longer.
  if (!ReadInto(file_.temporary(), readBack_, bytes.size() + 1) || readBack_ != bytes) {
    file_.DropTemporary();
    if (error) *error = "the written save did not read back the same from " + file_.temporary().string();
    return false;
  }
  Reached(Step::TemporaryWritten);
  if (Promotable()) Rotate();
  if (!file_.CommitTemporary(error)) return false;
  Reached(Step::SaveReplaced);
  written_ = bytes;
  return true;
}

// Only a good save becomes a generation: the one this file wrote last, or one that reads as a
// save (the first write of a run, or a save written by another program meanwhile).
bool SaveFile::Promotable() {
  if (!IsRegularFile(file_.target())) return false;
  if (!written_.empty() && ReadInto(file_.target(), readBack_, written_.size() + 1) && readBack_ == written_) {
    return true;
  }
  std::string bytes;
  if (!AtomicFile::Read(file_.target(), bytes, kMaxFileSize)) return false;
  return static_cast<bool>(PlayerData::Deserialize(bytes));
}

// Each step renames or links one name, so the save itself stays in place throughout: a crash
// between two steps loses at most the oldest generation, never the save.
void SaveFile::Rotate() {
  static_assert(kGenerations == 3, "the steps name three generations");
  MoveUp(generations_[1], generations_[2]);
  Reached(Step::ThirdReplaced);
  MoveUp(generations_[0], generations_[1]);
  Reached(Step::SecondReplaced);
  const std::filesystem::path& first = generations_.front();
  // A second name for the save costs no copy; where the file system has no links (the browser's
  // storage) the save's bytes are copied, as carefully as the save itself.
  std::remove(first.c_str());
  if (::link(file_.target().c_str(), first.c_str()) != 0) {
    if (ReadInto(file_.target(), readBack_, kMaxFileSize)) firstGeneration_.Replace(readBack_);
  }
  Reached(Step::FirstReplaced);
}

SaveFile::ReadResult SaveFile::Read(int generation) const {
  ReadResult result;
  if (path().empty()) {
    result.status = Status::Missing;
    result.error = "missing";
    return result;
  }
  std::string bytes;
  AtomicFile::ReadFailure failure = AtomicFile::ReadFailure::None;
  if (!AtomicFile::Read(GenerationPath(generation), bytes, kMaxFileSize, &result.error, &failure)) {
    switch (failure) {
      case AtomicFile::ReadFailure::Missing: result.status = Status::Missing; break;
      case AtomicFile::ReadFailure::TooLarge: result.status = Status::Damaged; break;
      case AtomicFile::ReadFailure::None:
      case AtomicFile::ReadFailure::CannotOpen: result.status = Status::Unreadable; break;
    }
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

std::optional<int64_t> SaveFile::WrittenAt(int generation) const {
  struct stat status {};
  if (path().empty() || ::stat(GenerationPath(generation).c_str(), &status) != 0) return std::nullopt;
  return static_cast<int64_t>(status.st_mtime);
}

std::optional<std::filesystem::path> SaveFile::MoveAside(int generation, std::string* error) const {
  if (path().empty()) {
    if (error) *error = "no data folder chosen";
    return std::nullopt;
  }
  const std::filesystem::path bad = FreeBadPath();
  if (std::rename(GenerationPath(generation).c_str(), bad.c_str()) != 0) {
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
  const std::string base = GenerationPath(0).string() + kBadSuffix + stamp;
  std::error_code ec;
  std::filesystem::path candidate = base;
  auto taken = [&](const std::filesystem::path& p) {
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
  };
  for (int n = 2; taken(candidate) && n < 1000; ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace lido
