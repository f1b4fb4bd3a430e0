// Composing a transform's placement into a matrix.
#include "engine/render/WorldMatrix.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

glm::mat4 LocalToWorldMatrix(const Transform& transform) {
    glm::mat4 world(1.0f);
    // From the object up to its root: each parent's placement goes on the left.
    for (const Transform* t = &transform; t; t = t->parent()) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                                glm::scale(glm::mat4(1.0f), t->localScale());
        world = local * world;
    }
    return world;
}

}  // namespace engine
