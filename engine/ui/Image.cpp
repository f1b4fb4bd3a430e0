// Image fill and picture placement.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Warning("Image '" + name() + "': fillAmount is not a number; it stays at " +
                     std::to_string(fillAmount_) + ".");
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(float pictureAspect) const {
    const Rect area = rectTransform().screenRect();
    if (!preserveAspect || !(pictureAspect > 0.0f) || !std::isfinite(pictureAspect) || area.height <= 0.0f)
        return area;
    const float areaAspect = area.width / area.height;
    Vector2 size = area.size();
    if (areaAspect > pictureAspect) {
        size.x = area.height * pictureAspect;
    } else {
        size.y = area.width / pictureAspect;
    }
    const Vector2 corner = area.center() - size * 0.5f;
    return Rect{corner.x, corner.y, size.x, size.y};
}

}  // namespace engine
