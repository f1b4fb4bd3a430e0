// Number formats the interface shows: the general form of a float (up to seven significant
// digits, 300 or 312.5 or 1E+07) and fixed forms with a minimum of integer digits (04.53).
#pragma once

#include <string>

namespace engine::TextFormat {

// Up to seven significant digits, no trailing zeros, exponent form for very large or small values.
std::string General(float value);
// At least `integerDigits` integer digits (zero-padded) and exactly `decimals` decimals.
std::string Fixed(double value, int integerDigits, int decimals);

}  // namespace engine::TextFormat
