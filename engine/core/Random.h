// The one random source of the game: seedable, so a seed and the recorded inputs replay a
// session exactly. Same sequence on every platform (xoshiro128**, seeded through splitmix64).
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included; with max < min the two swap roles.
    float Range(float min, float max);
    // Uniform whole number in [min, max): max is excluded; returns min when max <= min.
    int Range(int min, int max);

private:
    std::array<std::uint32_t, 4> state_{};
};

// The game's shared generator, seeded by the engine at start-up (--seed).
class Random {
public:
    static void InitState(std::uint64_t seed);
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    // A point inside the unit sphere / circle, and a direction on the unit sphere.
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static RandomGenerator& Generator();
};

}  // namespace engine
