// The banner's open and close: it grows in when its animator's "isOpen" is set and shrinks away
// when "isClose" is, so an idle banner takes no room on the screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace content {

class NotificationBannerLook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    // Seconds of game time to open or close fully [Limits: > 0].
    float seconds = 0.2f;

    void EventUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace content
