// A short fingerprint of how the game stands after a frame: where every zombie is, the money and
// the game clock. A recording keeps one every few frames, and a replay that computes another
// fingerprint at the same frame has parted from the recording there.
#pragma once

#include <cstdint>

namespace app {

// Main thread, between frames or at a frame's end.
std::uint64_t StateDigest();

}  // namespace app
