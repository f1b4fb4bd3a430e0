// The camera's height over raised ground.
#include "game/camera/CameraHeight.h"

namespace camera {

// On the listed levels, leaving the raised part returns startHeight, so the camera eases back. On
// level 4 with startHeight 20, z = -5 gives 22 and z = -13 gives 20.
std::optional<float> TargetHeight(int selectedLevel, const engine::Vector3& position, float startHeight) {
    const float h = startHeight;
    switch (selectedLevel) {
        case 4: return position.z >= -12.0f ? h + 2.0f : h;
        case 10: return position.z >= 10.0f ? h + 1.0f : h;
        case 17: return position.z >= 6.0f ? h + 2.0f : h;
        case 19: return (position.x > 3.0f && position.x < 30.0f && position.z < 12.0f) ? h - 2.0f : h;
        default: return std::nullopt;
    }
}

}  // namespace camera
