// The seedable random source.
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// Turns a 64-bit seed into four 32-bit state words and derives all random values from them. Seed
// fills the state, NextUInt returns a number and advances the state, and Value, both Range
// overloads and the point pickers draw through it. The static Random functions share one
// generator, so a draw by one caller shifts what the next caller gets. The rejection loops use a
// varying number of draws.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)};
    // An all-zero state would stay zero through the shifts, xors and rotations, and each draw
    // would return 0.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    // Taken before state_[1] is changed below; the old value is needed for the later xor into
    // state_[2].
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps: exactly representable, and 0 and 1 both reachable.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    const float result = min + (max - min) * t;
    // Guard against rounding past the ends.
    if (min <= max) return result < min ? min : (result > max ? max : result);
    return result > min ? min : (result < max ? max : result);
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because the difference may not fit an int: the full int range gives
    // 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    // For span 6, 2^32 % 6 is 4, so limit is 4294967292 and the top four draws are thrown back;
    // keeping them would favour remainders 0 to 3.
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }
float Random::value() { return Generator().Value(); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }
int Random::Range(int min, int max) { return Generator().Range(min, max); }

Vector3 Random::insideUnitSphere() {
    while (true) {
        // Braces evaluate left to right, so x, y and z take their draws in a fixed order and a
        // seed replays.
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    while (true) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    while (true) {
        const Vector3 p = insideUnitSphere();
        const float length = Magnitude(p);
        // A point almost at the centre is redrawn, since dividing by a length near zero gives a
        // poor direction or none.
        if (length > 1e-4f) return p / length;
    }
}

}  // namespace engine
