// Byte colours from float colours.
#include "engine/render/Color32.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t ToByte(float channel) {
    // NaN reads as 0: a broken colour must not turn into an arbitrary byte.
    if (!(channel > 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}
}  // namespace

Color32 Color32::FromColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace engine
