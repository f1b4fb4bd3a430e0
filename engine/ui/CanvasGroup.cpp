// Group switches looked up the tree.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Climbs from an object through its parents, refusing at the first active group that is not
// interactable.
bool CanvasGroup::InteractionAllowed(const Transform& from) {
    for (const Transform* at = &from; at; at = at->parent()) {
        const auto* group = at->GetComponent<CanvasGroup>();
        if (group && group->isActiveAndEnabled() && !group->interactable) return false;
        // Tested after the group, so a group on the canvas object itself still counts.
        if (at->GetComponent<Canvas>()) break;
    }
    return true;
}

}  // namespace engine
