#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The runtime's log: plain, warning and error lines. Once a file is set (log.txt in the state
// folder), every line goes there and the terminal (stderr) shows only warnings and errors, or
// every line when verbose; with no file, the terminal shows every line. At 1 MB the file
// becomes log.txt.1 (replacing the one before) and a new one begins. Tests capture the lines
// with a LogCapture.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(Level level, std::string_view text);

  // Appends every later line to this file (nullptr or empty stops it).
  static void SetFile(const std::string& path);
  static void SetEchoToStderr(bool echo);
  // Plain lines on the terminal too, not only in the file.
  static void SetVerbose(bool verbose);
  // Whether a line of this level belongs on the terminal while a file keeps every line.
  static bool ForTerminal(Level level);
  // "warning: ", "error: " or nothing, as the line is written.
  static std::string_view Prefix(Level level);
  // Every error line written since the program started, captured or not.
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

}  // namespace engine
