// The eased camera move.
#include "game/camera/SmoothDamp.h"

#include <algorithm>

namespace camera {

engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target, engine::Vector3& velocity,
                           float smoothTime, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for any x >= 0, so a long frame cannot make
    // the spring blow up. With smoothTime 1 and deltaTime 0.1 it is about 0.819; from rest, a
    // distance of 10 shrinks to about 9.83.
    const float factor = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vector3 change = current - target;
    const engine::Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * factor;
    engine::Vector3 result = target + (change + temp) * factor;
    // Passed the target: the direction to the target has turned round.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = engine::vec3::zero;
    }
    return result;
}

}  // namespace camera
