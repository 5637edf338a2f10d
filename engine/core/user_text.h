#pragma once

#include <string>
#include <string_view>

namespace engine {

// Numbers and names that a player or a file gave, read strictly and echoed back briefly.

// A plain decimal number: an optional '-', digits, at most one '.', nothing else. No sign '+',
// no spaces, no exponent, no hexadecimal, no "inf": what a person types as a number.
bool ParsePlainDecimal(std::string_view text, double& out);

// `text` fit to be quoted in a message: at most `most` characters (cut with "..."), with bytes
// that would move the terminal's cursor shown as '?'.
std::string EchoOf(std::string_view text, size_t most = 40);

}  // namespace engine
