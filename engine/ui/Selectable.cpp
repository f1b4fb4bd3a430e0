// Whether a control can be used.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractionAllowed(transform());
}

RectTransform& Selectable::rectTransform() const {
    if (auto* existing = GetComponent<RectTransform>()) return *existing;
    return *gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
