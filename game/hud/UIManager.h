// The game scene's HUD controller: the start wave button with its fly-in and fly-out, the pulse of
// the zombies-left icon on every kill, the survival button that buys a turret slot at a rising
// price, the survival score boxes of a lost game, the settings panel and the nickname panel. The
// plain counters (money, timer, wave, zombies left) are the session manager's to write.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace Core {
class GameManager;
}

class UIManager : public engine::Component {
public:
    // The scene's HUD; a second one destroys its own scene object.
    static inline engine::Ref<UIManager> Instance;

    engine::Ref<Core::GameManager> gameManager;
    engine::Ref<engine::GameObject> RewardedAdButton;
    engine::Ref<engine::Text> survivalLastPoint;
    engine::Ref<engine::GameObject> settingArea;
    engine::Ref<engine::GameObject> buyTurretLimitButton;
    engine::Ref<engine::Text> turretLimitText;
    // Price of the next turret slot: 2500 at the start of a survival game, 2500 more per slot.
    float currentLimitMoney = 2500.0f;
    engine::Ref<engine::GameObject> higtScoreArea;
    engine::Ref<engine::Text> highScoreText;
    engine::Ref<engine::GameObject> currentScoreArea;
    engine::Ref<engine::Text> currentScoreText;
    engine::Ref<engine::RectTransform> _ui_StartWave;
    engine::Sequence buttonSeq;
    engine::Ref<engine::Image> _img_ZombieLeft;
    engine::Sequence _sequence_ZombieLeft;
    engine::Ref<engine::InputField> _text_NickName;
    engine::Ref<engine::Text> _text_googleName;
    engine::Ref<engine::GameObject> nickNameArea;
    engine::Ref<engine::RectTransform> errorLessThanFour;
    engine::Ref<engine::RectTransform> errorBigThanMax;
    engine::Ref<engine::RectTransform> errorThisNickNameAlreayUsed;
    engine::Ref<engine::RectTransform> errorSignInRequest;

    // Releases the next wave and flies the start wave button out.
    void Button_StartWave();
    // Brings the start wave button in when a wave of a campaign level is over.
    void EnableStartWaveButton();
    // Pulses the zombies-left icon; every call starts its own pulse.
    void AnimateZombieLeftImage();
    // Survival: buys one turret slot for currentLimitMoney.
    void BuyTurretLimit();
    // Survival end: the round reached.
    void SetPointToGameOver();
    void EnableHighScore(int newScore);
    // Survival end: the stored best round, as it was before this game's update.
    void SetCurrentScoreArea();
    void OpenSettingArea();
    // Shows the reward offer button when it is hidden.
    void SetActiveRewardAdButton();
    // Checks the nickname typed in the nickname panel and takes it when it is valid.
    void CheckNickName();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowTurretLimitPrice();
};
