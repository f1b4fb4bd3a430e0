// The matrix that places an object's own space in the world, for drawing: its local position,
// rotation and scale composed up through its parents (the same placement Transform::TransformPoint
// gives a point).
#pragma once

#include <glm/mat4x4.hpp>

namespace engine {

class Transform;

glm::mat4 LocalToWorldMatrix(const Transform& transform);

}  // namespace engine
