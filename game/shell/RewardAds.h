// The reward offer panel: the HUD's reward button opens it and stops the game clock; both answers
// close it, take the reward button away, and end with the game clock back at the chosen rate;
// accepting also restores Core health through the ad component.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class RewardAds : public engine::Component {
public:
    engine::Ref<engine::Button> buttonYes;
    // The HUD's button that offers the reward; it goes away once the player has answered.
    engine::Ref<engine::GameObject> offerButton;

    // Shows the panel (this component's object) with the game clock stopped.
    void Open();
    // The decline action.
    void ButtonNo();
    // The accept action.
    void UserChoseToWatchAd();

private:
    void Close();
};
