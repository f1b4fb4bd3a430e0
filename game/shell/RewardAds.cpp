// The reward offer's answers.
#include "game/shell/RewardAds.h"

#include "game/session/GameManager.h"
#include "game/shell/GoogleAdsManager.h"

namespace {

void ResumeTheClock() {
    if (Core::GameManager* manager = Core::GameManager::Instance.Get()) manager->StartSetTime();
}

}  // namespace

void RewardAds::ButtonNo() { ResumeTheClock(); }

void RewardAds::UserChoseToWatchAd() {
    if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) {
        ads->ShowRewardedAd();
        return;
    }
    ResumeTheClock();
}
