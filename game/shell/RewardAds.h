// The reward offer panel's two actions: both end with the game clock back at the chosen rate;
// accepting also restores Core health through the ad component.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class RewardAds : public engine::Component {
public:
    engine::Ref<engine::Button> buttonYes;

    void ButtonNo();
    void UserChoseToWatchAd();
};
