// The cover's fades and the background load behind them.
#include "game/shell/LoadAnimControl.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/map/LevelDataProvider.h"
#include "game/map/LevelDataStorage.h"
#include "game/session/UpdateManager.h"
#include "game/shell/GoogleAdsManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {

constexpr int kMainMenuScene = 1;

bool OnTheReloadedCampaignLevel() {
    const LevelDataProvider* catalogue = LevelDataProvider::Instance.Get();
    const LevelDataStorage* selection = LevelDataStorage::Instance.Get();
    if (!catalogue || !selection) return true;
    return catalogue->getLevel == selection->SelectedLevel;
}

}  // namespace

void LoadAnimControl::Awake() { current = this; }

void LoadAnimControl::OnEnable() { UpdateManager::SubscribeToUpdate(MakeCallback<&LoadAnimControl::EventUpdate>(this)); }

void LoadAnimControl::OnDisable() {
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&LoadAnimControl::EventUpdate>(this));
}

void LoadAnimControl::Start() {
    if (engine::Image* cover = Load_Image.Get()) cover->SetEnabled(true);
    SetCoverBlocksTaps(false);
    arriving_ = StartCoroutine(LoadIn());
    if (engine::GameObject* bar = ProgressBar.Get()) {
        slider = bar->GetComponentInChildren<engine::Slider>(true);
        bar->SetActive(false);
    }
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable &&
        isAdmobEnableOnThisScene) {
        OpenBannerAd();
        interstitialClosed = false;
    }
}

void LoadAnimControl::EventUpdate() {
    // The flag is shared by every scene; only a screen that waits for it loads (a stale flag would
    // otherwise send a fresh scene to its default target).
    if (!interstitialClosed || !awaitingRelease_) return;
    interstitialClosed = false;
    awaitingRelease_ = false;
    StartCoroutine(LoadSceneManager(goScene));
}

void LoadAnimControl::LoadTo(int sceneIndexID) {
    // Once the scene is being left its target is settled: a second exit changes nothing.
    if (leaving_) return;
    goScene = sceneIndexID;
    StartCoroutine(LoadOut());
}

engine::Routine LoadAnimControl::LoadIn() {
    float t = 1.0f;
    while (true) {
        t -= engine::Time::deltaTime();
        SetCoverAlpha(Curve.Evaluate(t));
        co_await engine::NextFrame();
        if (t <= 0.0f) break;
    }
}

engine::Routine LoadAnimControl::LoadOut() {
    // A second exit (a double tap, a key) while leaving changes nothing: one load at a time.
    if (leaving_) co_return;
    leaving_ = true;
    SetCoverBlocksTaps(true);
    // Left while still arriving (a level that cannot be made): the fade-in alone moves the cover.
    if (arriving_.IsRunning()) StopCoroutine(arriving_);
    float t = 0.0f;
    do {
        t += engine::Time::deltaTime();
        SetCoverAlpha(Curve.Evaluate(t));
        co_await engine::NextFrame();
    } while (t < 1.0f);
    if (engine::GameObject* bar = ProgressBar.Get()) bar->SetActive(true);
    if (!isShowAd) {
        Release();
        co_return;
    }
    if (goScene == kMainMenuScene) {
        StartCoroutine(LoadSceneManager(kMainMenuScene));
        co_return;
    }
    const engine::Scene active = engine::SceneManager::GetActiveScene();
    if (active.buildIndex == goScene) {
        if (active.name != "_scene_Operation") {
            StartCoroutine(LoadSceneManager(goScene));
            co_return;
        }
        // The campaign scene again: a retry loads at once, a new level passes the break hook.
        if (OnTheReloadedCampaignLevel()) {
            Release();
            co_return;
        }
    }
    InterstitialHook();
}

void LoadAnimControl::Release() {
    awaitingRelease_ = true;
    interstitialClosed = true;
}

void LoadAnimControl::InterstitialHook() {
    awaitingRelease_ = true;
    if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) ads->ShowInterstitialAD();
    // No break is ever shown, so the load goes on whatever the ad component made of the request:
    // during a survival session it only resets the game clock, and the load must not wait on it.
    interstitialClosed = true;
}

engine::Routine LoadAnimControl::LoadSceneManager(int SceneID) {
    load_ = engine::SceneManager::LoadSceneAsync(SceneID);
    if (!load_) {
        // No such scene (the engine has said so): the player keeps this one, uncovered.
        leaving_ = false;
        SetCoverBlocksTaps(false);
        SetCoverAlpha(Curve.Evaluate(0.0f));
        if (engine::GameObject* bar = ProgressBar.Get()) bar->SetActive(false);
        co_return;
    }
    while (!load_->isDone()) {
        if (engine::Slider* bar = slider.Get()) bar->SetValue(load_->progress());
        co_await engine::NextFrame();
    }
}

void LoadAnimControl::OpenBannerAd() {
    if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) ads->ShowBannerAd();
}

void LoadAnimControl::SetCoverAlpha(float alpha) {
    if (engine::Image* cover = Load_Image.Get()) cover->color = {0.5f, 0.8f, 0.95f, alpha};
}

void LoadAnimControl::SetCoverBlocksTaps(bool blocks) {
    if (engine::Image* cover = Load_Image.Get()) cover->raycastTarget = blocks;
}

float LoadAnimControl::coverAlpha() const {
    const engine::Image* cover = Load_Image.Get();
    return cover ? cover->color.w : 0.0f;
}
