// One finger on the screen as game code reads it this frame: the camera pans with one finger
// and pinches with two.
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// A finger's life: Began on its first frame, then Moved or Stationary each frame, then Ended on
// the frame it is lifted (or Canceled when the device takes it away); the frame after, it is gone.
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;           // stays the same while the finger is down [Limits: >= 0]
    Vector2 position{0.0f};     // pixels, origin at the bottom left of the screen
    Vector2 deltaPosition{0.0f};  // pixels moved since the previous frame (0 on Began)
    float deltaTime = 0.0f;     // unscaled seconds since the touch last changed (0 on Began)
    int tapCount = 1;           // 2 for the second of two quick taps at the same place, and so on
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
