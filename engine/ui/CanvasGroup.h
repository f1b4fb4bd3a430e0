// Switches for a whole panel at once: a group that does not block raycasts lets taps through
// everything under it, one that is not interactable greys out every control under it (they
// still take the tap, but do nothing).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup final : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    // Opacity the drawing multiplies in [Limits: 0..1].
    float alpha = 1.0f;

    // Whether no active, enabled group on the object or above it (up to its canvas) switches
    // interaction off.
    static bool InteractionAllowed(const Transform& from);
};

}  // namespace engine
