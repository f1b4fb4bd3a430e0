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
    StartCoroutine(LoadIn());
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
    if (!interstitialClosed) return;
    interstitialClosed = false;
    StartCoroutine(LoadSceneManager(goScene));
}

void LoadAnimControl::LoadTo(int sceneIndexID) {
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
    leaving_ = true;
    float t = 0.0f;
    do {
        t += engine::Time::deltaTime();
        SetCoverAlpha(Curve.Evaluate(t));
        co_await engine::NextFrame();
    } while (t < 1.0f);
    if (engine::GameObject* bar = ProgressBar.Get()) bar->SetActive(true);
    if (!isShowAd) {
        interstitialClosed = true;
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
            interstitialClosed = true;
            co_return;
        }
    }
    InterstitialHook();
}

void LoadAnimControl::InterstitialHook() {
    if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) {
        ads->ShowInterstitialAD();
        return;
    }
    interstitialClosed = true;
}

engine::Routine LoadAnimControl::LoadSceneManager(int SceneID) {
    load_ = engine::SceneManager::LoadSceneAsync(SceneID);
    if (!load_) {
        // No such scene (the engine has said so): the player keeps this one, uncovered.
        leaving_ = false;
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

float LoadAnimControl::coverAlpha() const {
    const engine::Image* cover = Load_Image.Get();
    return cover ? cover->color.w : 0.0f;
}
