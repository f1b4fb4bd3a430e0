// The HUD: the start wave button, the zombie counter pulse, turret slots for sale, the survival
// score boxes, the settings panel and the nickname check.
#include "game/hud/UIManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnchorPos.h"
#include "game/hud/Notification.h"
#include "game/online/FirebaseManager.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GoogleAdsManager.h"

namespace {

constexpr float kTurretLimitPriceStep = 2500.0f;
constexpr float kStartWaveFlightSeconds = 1.5f;
constexpr engine::Vector2 kStartWaveRestPosition{0.0f, 0.0f};
constexpr engine::Vector2 kStartWaveAwayPosition{500.0f, 0.0f};
constexpr float kPulseSeconds = 0.5f;
// Accepted nicknames are 5 to 16 text units long.
constexpr std::size_t kNickNameTooShort = 4;
constexpr std::size_t kNickNameTooLong = 17;

void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(const engine::Ref<engine::RectTransform>& rect, bool active) {
    if (rect) rect->gameObject().SetActive(active);
}

// Small scenes without an audio manager play nothing.
void PlaySound(MusicName name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(name);
}

}  // namespace

void UIManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void UIManager::Start() {
    // A second HUD waits for its removal at the end of the frame; it must not hide the first
    // one's widgets meanwhile.
    if (Instance.Get() != this) return;
    gameManager = Core::GameManager::Instance;
    engine::Engine::Current().Service<engine::TweenRunner>();

    SetActive(buyTurretLimitButton, false);
    SetActive(higtScoreArea, false);
    SetActive(settingArea, false);
    SetActive(currentScoreArea, false);
    SetActive(_ui_StartWave, false);

    if (gameManager && gameManager->gameType == Core::GameType::Survival) {
        SetActive(buyTurretLimitButton, true);
        currentLimitMoney = kTurretLimitPriceStep;
        ShowTurretLimitPrice();
        Show(survivalLastPoint, std::to_string(gameManager->currentWave));
    }
}

void UIManager::ShowTurretLimitPrice() { Show(turretLimitText, "$ " + engine::TextFormat::General(currentLimitMoney)); }

// ---- turret slots --------------------------------------------------------------------------

void UIManager::BuyTurretLimit() {
    if (PlayerStats::Money < currentLimitMoney) {
        if (Notification::instance)
            Notification::instance->ShowNotification("Not enough Money to add new turret limit", 3.0f);
        return;
    }
    // The slot comes from the session manager: without one, nothing is sold and nothing is paid.
    if (!gameManager) {
        engine::Log::Info("GameManager is not found.");
        return;
    }
    PlaySound(MusicName::BuyItem);
    PlayerStats::Money -= currentLimitMoney;
    gameManager->AddNewTurretLimit();
    currentLimitMoney += kTurretLimitPriceStep;
    ShowTurretLimitPrice();
}

// ---- start wave button ---------------------------------------------------------------------

void UIManager::EnableStartWaveButton() {
    if (!_ui_StartWave) return;
    engine::RectTransform& button = *_ui_StartWave;
    // A fly-out still playing would hide the button at its end, just after it came back, and
    // leave the player no way to start the next wave.
    buttonSeq.Kill();
    button.gameObject().SetActive(true);
    PlaySound(MusicName::WaveFinish);
    button.transform().SetLocalScale({0.1f, 0.1f, 0.0f});
    buttonSeq = engine::Sequence::Create();
    buttonSeq.Append(
        engine::TweenAnchorPos(button, kStartWaveRestPosition, kStartWaveFlightSeconds).SetEase(engine::Ease::OutFlash));
    buttonSeq.Join(engine::TweenScale(button.transform(), engine::Vector3(1.0f), kStartWaveFlightSeconds));
}

void UIManager::Button_StartWave() {
    if (!gameManager) {
        engine::Log::Info("GameManager is not found.");
        return;
    }
    if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) ads->DestroyBannerAd();
    gameManager->isGameStart = true;
    PlaySound(MusicName::WaveStart);
    if (!_ui_StartWave) return;
    engine::RectTransform& button = *_ui_StartWave;
    buttonSeq.Kill();
    button.transform().SetLocalScale({1.0f, 1.0f, 0.0f});
    buttonSeq = engine::Sequence::Create();
    buttonSeq.Append(
        engine::TweenAnchorPos(button, kStartWaveAwayPosition, kStartWaveFlightSeconds).SetEase(engine::Ease::InFlash));
    buttonSeq.Join(engine::TweenScale(button.transform(), engine::Vector3(0.1f), kStartWaveFlightSeconds));
    buttonSeq.OnComplete([rect = engine::Ref<engine::RectTransform>(&button)] { SetActive(rect, false); });
}

// ---- zombies-left pulse --------------------------------------------------------------------

void UIManager::AnimateZombieLeftImage() {
    if (!_img_ZombieLeft) return;
    engine::Transform& icon = _img_ZombieLeft->transform();
    // Up with a quick start, then back with a quick end; earlier pulses keep playing.
    _sequence_ZombieLeft = engine::Sequence::Create();
    _sequence_ZombieLeft.Append(engine::TweenScale(icon, engine::Vector3(2.0f), kPulseSeconds).SetEase(engine::Ease::OutFlash));
    _sequence_ZombieLeft.Append(engine::TweenScale(icon, engine::Vector3(1.0f), kPulseSeconds).SetEase(engine::Ease::InFlash));
}

// ---- end of a survival game ----------------------------------------------------------------

void UIManager::SetPointToGameOver() {
    if (gameManager) Show(survivalLastPoint, std::to_string(gameManager->currentWave));
}

void UIManager::EnableHighScore(int newScore) {
    Show(highScoreText, std::to_string(newScore));
    SetActive(higtScoreArea, true);
}

void UIManager::SetCurrentScoreArea() {
    Show(currentScoreText, std::to_string(engine::PlayerPrefs::GetInt("CurrentPlayerScore", 0)));
    SetActive(currentScoreArea, true);
}

// ---- panels --------------------------------------------------------------------------------

void UIManager::OpenSettingArea() { SetActive(settingArea, true); }

void UIManager::SetActiveRewardAdButton() {
    if (RewardedAdButton && !RewardedAdButton->activeSelf()) RewardedAdButton->SetActive(true);
}

void UIManager::CheckNickName() {
    if (!_text_NickName) {
        engine::Log::Warning("The nickname panel has no text entry; the nickname is not checked.");
        return;
    }
    const std::string nickName = _text_NickName->text();
    const std::size_t length = _text_NickName->textLengthUtf16();
    if (length <= kNickNameTooShort) {
        SetActive(errorLessThanFour, true);
        return;
    }
    if (length >= kNickNameTooLong) {
        SetActive(errorBigThanMax, true);
        return;
    }
    // Without the online services manager a valid name is taken on this device only.
    FirebaseManager* online = FirebaseManager::Instance.Get();
    if (online && online->CheckNickName(nickName)) {
        SetActive(errorThisNickNameAlreayUsed, true);
        return;
    }
    if (online) {
        online->SetDataToDataBase(DatabaseType::Users, DatabaseSubType::NickName, nickName);
        online->SetDataToDataBase(DatabaseType::LeaderBoard, DatabaseSubType::PlayerName, nickName);
    }
    Show(_text_googleName, nickName);
    SetActive(nickNameArea, false);
    // The record is read again so that the new name shows; the read belongs to this HUD.
    if (online) StartCoroutine(online->GetDataBaseSnapShot());
}
