// White noise for generated sounds. It has its own fixed seed, never the game's random stream, so
// building the sounds draws nothing from a seeded game and the same seed gives the same sound.
#pragma once

#include <cstdint>

namespace content {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    // The next sample, evenly spread over [-1, 1].
    float Next();

private:
    std::uint32_t state_;
};

}  // namespace content
