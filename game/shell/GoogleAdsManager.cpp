// Ad requests, each completed at once.
#include "game/shell/GoogleAdsManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/ShelterController.h"
#include "game/session/GameManager.h"
#include "game/shell/LoadAnimControl.h"

void GoogleAdsManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void GoogleAdsManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void GoogleAdsManager::ShowRewardedAd() {
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        if (ShelterController* core = ShelterController::instance.Get()) core->TakeHealth(kRewardHealth);
    }
    if (Core::GameManager* manager = Core::GameManager::Instance.Get()) manager->StartSetTime();
}

void GoogleAdsManager::ShowInterstitialAD() {
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    if (manager && manager->gameType == Core::GameType::Survival) {
        engine::Time::SetTimeScale(1.0f);
        StartCoroutine(manager->SetTime());
        return;
    }
    LoadAnimControl::interstitialClosed = true;
}
