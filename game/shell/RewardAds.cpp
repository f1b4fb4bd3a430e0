// The reward offer's answers.
#include "game/shell/RewardAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/session/GameManager.h"
#include "game/shell/GoogleAdsManager.h"

namespace {

void ResumeTheClock() {
    if (Core::GameManager* manager = Core::GameManager::Instance.Get()) {
        manager->StartSetTime();
        return;
    }
    // Without a session there is no chosen rate: the clock runs at the normal one.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace

void RewardAds::Open() {
    gameObject().SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

void RewardAds::Close() {
    gameObject().SetActive(false);
    if (offerButton) offerButton->SetActive(false);
}

void RewardAds::ButtonNo() {
    Close();
    ResumeTheClock();
}

void RewardAds::UserChoseToWatchAd() {
    Close();
    if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) {
        ads->ShowRewardedAd();
        return;
    }
    ResumeTheClock();
}
