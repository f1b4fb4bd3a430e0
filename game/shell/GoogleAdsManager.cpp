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
    if (Core::GameManager* manager = Core::GameManager::Instance.Get()) {
        manager->StartSetTime();
        return;
    }
    // Without a session there is no chosen rate: the clock runs at the normal one.
    engine::Time::SetTimeScale(1.0f);
}

void GoogleAdsManager::ShowInterstitialAD() {
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    if (manager && manager->gameType == Core::GameType::Survival) {
        engine::Time::SetTimeScale(1.0f);
        // The session runs its own clock routine, so the routine ends with the session's scene
        // instead of outliving it on this persistent component.
        manager->StartCoroutine(manager->SetTime());
        return;
    }
    LoadAnimControl::interstitialClosed = true;
}
