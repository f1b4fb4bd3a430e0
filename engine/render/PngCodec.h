// Reading and writing PNG pictures in memory: the tile pictures of the maps and the textures of
// the content. Pixels are RGBA bytes, rows from the top of the picture down, as PNG stores them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngCodec {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
    };

    // Decodes a PNG of any colour type to RGBA. On failure returns false and says why in `error`
    // [Limits: width and height at most maxSide].
    static bool Decode(std::span<const std::uint8_t> bytes, int maxSide, Image& out, std::string& error);
    // Encodes RGBA pixels (top row first) as a PNG; empty on failure.
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgba);
};

}  // namespace engine
