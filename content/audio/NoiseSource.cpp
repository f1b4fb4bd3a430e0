// A xorshift generator: fast, and the same on every machine.
#include "content/audio/NoiseSource.h"

namespace content {

float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace content
