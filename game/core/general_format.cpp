#include "game/core/general_format.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lido {

std::string GeneralFormat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // "%.7g" writes what std::to_chars(general, 7) writes (both round the exact value), and it is
  // there in every standard library, the web build's too; only its decimal point follows the
  // locale, which we undo below.
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  std::string text(buffer, static_cast<size_t>(length));
  const char* point = std::localeconv()->decimal_point;
  if (point != nullptr && std::strcmp(point, ".") != 0 && point[0] != '\0') {
    if (const auto at = text.find(point); at != std::string::npos) text.replace(at, std::strlen(point), ".");
  }
  // printf writes "1e+07"; the game's reports have always used "1E+07".
  if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

}  // namespace lido
