// Easing curves of the interface animations: how a tween's progress (0 to 1 over its duration)
// turns into the share of the way from its start value to its end value.
//
// InFlash starts slowly and speeds up (t squared); OutFlash starts fast and slows down
// (1 - (1 - t) squared); InOutFlash does both. With a flash count n of 2 or more the tween makes
// n legs instead of one, each of equal time and eased the same way: there and back and there
// again... An even count therefore ends where it started (a flash), an odd one at the end value.
// The Back curves overshoot slightly (by 10 % of the way, the usual 1.70158 constant).
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,  // the runner's default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InFlash,
    OutFlash,
    InOutFlash,
};

// Progress `t` [Limits: 0..1, clamped] eased. 0 gives 0 and 1 gives 1 (or 0 for an even flash
// count). `flashes` only matters for the Flash curves [Limits: 0..1000; 0 and 1 are one leg].
float EaseValue(Ease ease, float t, int flashes = 0);

}  // namespace engine
