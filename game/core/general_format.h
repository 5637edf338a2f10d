#pragma once

#include <string>

namespace lido {

// A float as the analytics names show it: up to 7 significant digits, trailing zeros dropped,
// an exponent only for very large or very small values ("2.8", "0.9999996", "1E+07").
// Always with a decimal point, whatever the device's language: the same upgrade must read the
// same in every report.
std::string GeneralFormat(float value);

}  // namespace lido
