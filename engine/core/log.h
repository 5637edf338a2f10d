#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lido {

// The runtime's log: plain and error lines. Lines go to stderr and, once a file is set, to
// log.txt in the data folder; at 1 MB that file becomes log.txt.1 (replacing the one before)
// and a new one begins. Tests capture them with a LogCapture.
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(Level level, std::string_view text);

  // Appends every later line to this file (nullptr or empty stops it).
  static void SetFile(const std::string& path);
  static void SetEchoToStderr(bool echo);
  static int errorCount();

 private:
  friend class LogCapture;
  static std::vector<class LogCapture*>& Captures();
};

// While alive, records every line written to the log; the innermost capture also keeps them
// off stderr so a test's output stays readable.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Log::Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  int ErrorCount() const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<Log::Line> lines_;
};

// While alive, keeps lines off stderr without recording them, as a game with no console does:
// what a benchmark wants, where recording every line would cost what the game never pays.
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  bool echoBefore_;
};

}  // namespace lido
