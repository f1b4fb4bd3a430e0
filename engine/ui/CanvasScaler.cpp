// Canvas scale from the screen size.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Turns a screen size into pixels per canvas unit, either a fixed factor or a blend of the width
// and height ratios; unusable settings fall back to a usable scale with one warning.
float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (std::isfinite(scaleFactor) && scaleFactor > 0.0f) return scaleFactor;
        WarnOnce("scaleFactor is not above 0");
        return 1.0f;
    }
    const bool usable = std::isfinite(referenceResolution.x) && std::isfinite(referenceResolution.y) &&
                        referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenWidth > 0 &&
                        screenHeight > 0;
    if (!usable) {
        WarnOnce("referenceResolution is not above 0 on both axes");
        return 1.0f;
    }
    float match = matchWidthOrHeight;
    // Written as a negated range test so that NaN, which fails every comparison, is caught too and
    // becomes 0 below.
    if (!(match >= 0.0f && match <= 1.0f)) {
        WarnOnce("matchWidthOrHeight is outside 0..1");
        match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    }
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // For a reference of 800x600, a 1600x300 screen gives logs 1 and -1; match 0.5 blends them to
    // 0, a scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::WarnOnce(const char* what) const {
    if (warned_) return;
    // One flag serves all the messages, so a scaler logs only the first problem it meets.
    warned_ = true;
    Log::Warning("CanvasScaler on '" + name() + "': " + what + "; a safe value is used instead.");
}

}  // namespace engine
