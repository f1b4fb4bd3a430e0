// The level-up line of the experience panel ("Level up! 2  Skill points +1") shows only while the
// panel's animator plays its level-up, so between level-ups the panel holds just the bar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace content {

class LevelUpBannerLook : public engine::Component {
public:
    // The animator whose "LevelUp" state shows the banner.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> banner;

    void EventUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace content
