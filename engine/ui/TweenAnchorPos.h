// Flies an interface element across its canvas: the HUD's start wave button comes in and goes
// out with this, usually inside a Sequence joined with a TweenScale.
#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;

// Tweens the element's anchoredPosition to `end` (canvas units) over `seconds` of game time
// [Limits: seconds >= 0]. The element is the tween's owner: destroying it stops the tween silently.
Tween TweenAnchorPos(RectTransform& rect, const Vector2& end, float seconds);

}  // namespace engine
