#include "game/core/general_format.h"

#include <charconv>
#include <cmath>

namespace lido {

std::string GeneralFormat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  // to_chars writes "1e+07"; the game's reports have always used "1E+07".
  if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

}  // namespace lido
