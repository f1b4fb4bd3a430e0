// The camera's height over the campaign maps with raised ground: over the raised part the camera
// is lifted (or lowered) a little so the ground stays in view at the same size.
#pragma once

#include <optional>

#include "engine/math/Vector.h"

namespace camera {

// The height the camera eases towards on the selected campaign level, with the camera at
// position and startHeight the height it had when the scene started; none on a level without
// raised ground, where the height is left alone.
std::optional<float> TargetHeight(int selectedLevel, const engine::Vector3& position, float startHeight);

}  // namespace camera
