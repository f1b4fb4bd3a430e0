/*
 * Moves its state a fixed fraction, never above 1, towards each input.
 */
#include "content/audio/OnePoleFilter.h"

#include <algorithm>
#include <cmath>

namespace content {

OnePoleFilter::OnePoleFilter(float cutoffHertz, int sampleRate) {
    // The floors keep a zero cutoff from freezing the state and a zero rate from dividing.
    const double radians = 6.283185307179586 * std::max(cutoffHertz, 1.0f) / std::max(sampleRate, 1);
    coefficient_ = static_cast<float>(1.0 - std::exp(-radians));
}

float OnePoleFilter::LowPass(float input) {
    state_ += coefficient_ * (input - state_);
    return state_;
}

}  // namespace content
