/*
 * Formats one status text per update and either redraws it in place on a terminal or prints it
 * once per game minute elsewhere. Finish comes after the last Update, to end the redrawn line.
 */
#include "tools/lido/progress_bar.h"

#include <unistd.h>

#include <algorithm>

namespace lido {

ProgressBar::ProgressBar(std::FILE* out) : out_(out), terminal_(isatty(fileno(out)) != 0) {}

void ProgressBar::Update(double fraction, double gameSeconds, long long money, int unlocked, int total) {
  const int minute = static_cast<int>(gameSeconds / 60.0);
  char status[160];
  std::snprintf(status, sizeof status, "%3d:%02d game time  money %lld  loungers %d/%d", minute,
                static_cast<int>(gameSeconds) % 60, money, unlocked, total);
  if (!terminal_) {
    // lastMinute_ starts at -1, so minute 0 is printed too.
    if (minute == lastMinute_) return;
    lastMinute_ = minute;
    std::fprintf(out_, "%s\n", status);
    std::fflush(out_);
    return;
  }
  constexpr int kBar = 30;
  std::string bar;
  if (fraction >= 0) {
    // The clamp keeps both string lengths from going negative; 0.5 gives 15 of 30 marks.
    const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kBar);
    bar = "[" + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(kBar - filled), '.') +
          "] ";
  }
  std::string line = "\r" + bar + status;
  const int width = static_cast<int>(line.size());
  // Spaces cover the tail of a longer previous line: after 60 characters, a line of 57 gets 3.
  if (width < lastWidth_) line += std::string(static_cast<size_t>(lastWidth_ - width), ' ');
  lastWidth_ = width;
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
}

void ProgressBar::Finish() {
  if (terminal_ && lastWidth_ > 0) std::fputs("\n", out_);
  std::fflush(out_);
}

}  // namespace lido
