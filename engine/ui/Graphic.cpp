// Graphics and their rectangles.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    if (auto* existing = GetComponent<RectTransform>()) return *existing;
    return *gameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() { rectTransform(); }

}  // namespace engine
