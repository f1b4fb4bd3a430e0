// Number formats.
#include "engine/core/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace engine::TextFormat {

// Turns floating-point numbers into display text through snprintf on a stack buffer, after
// answering NaN and the infinities with words.
std::string General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    std::string text = buffer;
    if (text == "-0") text = "0";
    return text;
}

std::string Fixed(double value, int integerDigits, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // The width counts the point and a minus sign too: 4.53 with 2 and 2 gives width 5 and
    // "04.53", -4.53 gives width 6 and "-04.53".
    const int width = integerDigits + (decimals > 0 ? decimals + 1 : 0) + (value < 0 ? 1 : 0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.*f", width, decimals, value);
    return buffer;
}

}  // namespace engine::TextFormat
