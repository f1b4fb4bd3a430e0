// The settings panel: the master volume slider, the damage-numbers switch and the account
// buttons. The volume chosen takes effect, and is kept, when the panel closes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class Settings : public engine::Component {
public:
    // Master volume, 0 to 1.
    engine::Ref<engine::Slider> audioLevel;
    engine::Ref<engine::Toggle> damageText;
    // The volume chosen while the panel is open.
    float tempAudio = 0.0f;
    // The switch's state when the panel first opened.
    bool tempDamage = false;
    engine::Ref<engine::Text> userNameText;
    // Usable only for a signed-in player.
    engine::Ref<engine::Button> _button_NickName;
    engine::Ref<engine::Button> _button_Unlink;

    // The slider moved: remember its value.
    void SetAudioLevel();
    // The switch changed: keep it in the store and tell the damage numbers.
    void SetDamageText();
    // Signs the player's account out.
    void UnlinkGoogle();

protected:
    // The first opening in a scene reads the stored options; later openings keep the widgets.
    void Start() override;
    // Each closing applies the chosen volume and stores it.
    void OnDisable() override;

private:
    // Whether the stored options have been read: a panel closed before it ever opened has no
    // volume of its own to apply.
    bool optionsRead_ = false;
};
