#pragma once

#include <cstdio>
#include <string>

namespace lido {

// Progress of a headless run: a bar redrawn in place on a terminal, one line per game minute
// otherwise (a log file, CI).
class ProgressBar {
 public:
  explicit ProgressBar(std::FILE* out);
  // fraction in 0..1, or below 0 when the run has no set end.
  void Update(double fraction, double gameSeconds, long long money, int unlocked, int total);
  void Finish();

 private:
  std::FILE* out_;
  bool terminal_;
  int lastMinute_ = -1;
  int lastWidth_ = 0;
};

}  // namespace lido
