/*
 * Sends each line to the live captures, the terminal and the log file, according to one state
 * shared by the whole process. Info, Warning and Error all pass through Write, which counts
 * errors, copies the line to every capture and then chooses the outputs. The file's size is
 * tracked as lines are written, so that rotation needs no query of the file system per line.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

namespace engine {
namespace {

// A log that reaches this size is moved to log.txt.1 (replacing the one before) and a new one
// begins: a club played for months keeps at most two of them.
constexpr std::uintmax_t kMostLogBytes = 1024 * 1024;

struct LogState {
  std::unique_ptr<std::ofstream> file;
  std::string path;
  std::uintmax_t bytes = 0;
  bool echo = true;
  bool verbose = false;
  int errors = 0;
};

// Appends to what the file already holds, so the count starts from its present size, or from 0 if
// that can't be read.
void OpenLogFile(LogState& state) {
  state.file = std::make_unique<std::ofstream>(state.path, std::ios::app);
  std::error_code ec;
  state.bytes = std::filesystem::file_size(state.path, ec);
  if (ec) state.bytes = 0;
}

void RotateLogFile(LogState& state) {
  // Closed before the rename, because some platforms refuse to rename an open file. If the rename
  // fails, the same file is reopened with its full size, and the next line written tries again.
  state.file.reset();
  std::error_code ec;
  std::filesystem::rename(state.path, state.path + ".1", ec);
  OpenLogFile(state);
}

LogState& State() {
  // Built on first use, so that logging works even from another file's static initialiser.
  static LogState state;
  return state;
}

}  // namespace

std::vector<LogCapture*>& Log::Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

std::string_view Log::Prefix(Level level) {
  switch (level) {
    case Level::Warning: return "warning: ";
    case Level::Error: return "error: ";
    case Level::Info: break;
  }
  return "";
}

bool Log::ForTerminal(Level level) { return level != Level::Info || State().verbose; }

void Log::Write(Level level, std::string_view text) {
  LogState& state = State();
  if (level == Level::Error) ++state.errors;
  auto& captures = Captures();
  for (LogCapture* capture : captures) capture->lines_.push_back({level, std::string(text)});
  const std::string_view prefix = Prefix(level);
  // A plain line with no file to keep it would be lost: then the terminal takes it.
  const bool shown = ForTerminal(level) || !state.file;
  // Any live capture keeps the line off the terminal, but the file below still receives it.
  if (state.echo && captures.empty() && shown) std::cerr << prefix << text << '\n';
  if (state.file && *state.file) {
    *state.file << prefix << text << '\n';
    // Flushed line by line, so that the last lines before a crash reach the file.
    state.file->flush();
    // The 1 is the newline: an error of 12 characters counts 7 + 12 + 1 = 20 bytes.
    state.bytes += prefix.size() + text.size() + 1;
    // Checked after the write, so a line is never split and the file may pass the limit by part of
    // its last line.
    if (state.bytes >= kMostLogBytes) RotateLogFile(state);
  }
}

void Log::SetFile(const std::string& path) {
  LogState& state = State();
  state.file.reset();
  state.path = path;
  if (path.empty()) return;
  OpenLogFile(state);
  if (state.bytes >= kMostLogBytes) RotateLogFile(state);
  if (!*state.file) {
    // Dropped before the error is logged, so that Write sees no file and doesn't use the failed
    // stream.
    state.file.reset();
    Error("cannot open the log file " + path);
  }
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }
void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

// Restores the earlier value rather than true, so nested instances work if they end in reverse
// order.
QuietLog::QuietLog() : echoBefore_(State().echo) { State().echo = false; }
QuietLog::~QuietLog() { State().echo = echoBefore_; }
int Log::errorCount() { return State().errors; }

LogCapture::LogCapture() { Log::Captures().push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = Log::Captures();
  // Removed by address and not from the end, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  // Counts lines, not occurrences: a line holding the text twice counts once.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const Log::Line& l) { return l.text.find(text) != std::string::npos; }));
}

int LogCapture::ErrorCount() const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [](const Log::Line& l) { return l.level == Log::Level::Error; }));
}

}  // namespace engine
