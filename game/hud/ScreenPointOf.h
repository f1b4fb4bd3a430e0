// Keeps its object at the screen point (pixels, origin bottom left, z 0) of a widget's centre, so
// effects that fly in screen space, like the XP sparks, can aim at the XP bar wherever the screen's
// size has put it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class ScreenPointOf : public engine::Component {
public:
    engine::Ref<engine::RectTransform> widget;

    void EventLateUpdate();

protected:
    void Start() override { EventLateUpdate(); }
    void OnEnable() override;
    void OnDisable() override;
};
