// A colour as a picture stores it: four bytes, 0 to 255 per channel. Reading a tile picture gives
// these; Color is the float form the rest of the game works in.
#pragma once

#include <cstdint>

#include "engine/render/Color.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    // Each channel divided by 255, so 0 reads 0 and 255 reads exactly 1.
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    // Each channel clamped to [0, 1], times 255, rounded to the nearest byte; so
    // FromColor(c.ToColor()) == c for every Color32 c.
    static Color32 FromColor(const Color& color);

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
