// The receiver of the game's ad calls: a banner hook, an interstitial hook between scenes and
// between survival rounds, and the reward offer that restores Core health. No ad is ever loaded
// or shown; each request completes at once, so the reward offer grants its reward directly and
// no scene load waits for a break. One lives across scenes; a later copy removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/AdMobType.h"

class GoogleAdsManager : public engine::Component {
public:
    static inline engine::Ref<GoogleAdsManager> Instance;
    // Health the reward offer gives the Core.
    static constexpr int kRewardHealth = 40;

    // The store the build is distributed through.
    AdMobType admob = AdMobType::GooglePlayStore;

    // Online, the Core gains 40 health; in every case the game clock returns to the chosen rate.
    void ShowRewardedAd();
    // No break is shown. In a running survival session the clock returns to the chosen rate;
    // otherwise the pending scene load is released.
    void ShowInterstitialAD();
    void ShowBannerAd() {}
    void DestroyBannerAd() {}

protected:
    void Awake() override;
    void OnDestroy() override;
};
