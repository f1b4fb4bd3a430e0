// The anchored-position tween of interface elements.
#include "engine/ui/TweenAnchorPos.h"

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween TweenAnchorPos(RectTransform& rect, const Vector2& end, float seconds) {
    const Ref<RectTransform> target(&rect);
    return TweenTo([target] { return target ? target->anchoredPosition : Vector2(0.0f); },
                   [target](const Vector2& position) {
                       if (RectTransform* r = target.Get()) r->anchoredPosition = position;
                   },
                   end, seconds, Ref<Object>(target));
}

}  // namespace engine
