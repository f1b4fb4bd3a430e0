/*
 * Computes a note's gain from its age alone, keeping no state between calls.
 */
#include "content/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace content {

float Envelope::At(double seconds, double length) const {
    if (seconds < 0.0 || seconds > length) return 0.0f;
    double gain = 1.0;
    if (seconds < attack_) {
        gain = seconds / attack_;
    } else if (decay_ > 0.0f) {
        gain = sustain_ + (1.0 - sustain_) * std::exp(-(seconds - attack_) / decay_);
    }
    const double untilEnd = length - seconds;
    // The fade multiplies, so a note shorter than its attack still ends at zero.
    if (release_ > 0.0f && untilEnd < release_) gain *= untilEnd / release_;
    return static_cast<float>(std::clamp(gain, 0.0, 1.0));
}

}  // namespace content
