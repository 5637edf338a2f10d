/*
 * Checks typed numbers character by character before converting them, and shortens and masks text
 * that a message will quote back.
 */
#include "engine/core/user_text.h"

#include <cmath>
#include <cstdlib>

namespace engine {

bool ParsePlainDecimal(std::string_view text, double& out) {
  size_t at = text.starts_with('-') ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses "", "-" and "."; "5." and ".5" pass.
  if (digits == 0) return false;
  // Checked above, so strtod reads all of it; it needs a terminated string.
  const std::string copy(text);
  out = std::strtod(copy.c_str(), nullptr);
  // A long enough run of digits overflows to infinity: false is returned, though `out` has already
  // been written.
  return std::isfinite(out);
}

std::string EchoOf(std::string_view text, size_t most) {
  const bool cut = text.size() > most;
  // When cut, text[keep] is the first byte left out, so stepping back from it drops a split
  // character whole.
  size_t keep = cut ? most : text.size();
  // Never half a UTF-8 character.
  while (cut && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xc0) == 0x80) --keep;
  std::string echo(text.substr(0, keep));
  for (char& c : echo) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  return cut ? echo + "..." : echo;
}

}  // namespace engine
