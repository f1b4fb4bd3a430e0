// Small scenes with a loading screen each, for the shell's tests: the main menu (1), the campaign
// scene (2) with a catalogue of three empty levels, the campaign's closing scene (3) and a
// survival map (4) with its session and the ad component. A test picks whether the scenes' ad
// component is there and drives the clock frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/combat/ShelterController.h"
#include "game/hud/Notification.h"
#include "game/map/LevelDataProvider.h"
#include "game/map/LevelDataStorage.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/shell/GoogleAdsManager.h"
#include "game/shell/LoadAnimControl.h"
#include "tests/game/GameFixture.h"

namespace shelltest {

inline constexpr int kMenu = 1;
inline constexpr int kCampaign = 2;
inline constexpr int kCampaignEnd = 3;
inline constexpr int kSurvival = 4;

// Whether the scenes built next carry the ad component.
inline bool withAds = true;

// A loading screen as a scene carries it: the cover, the progress bar with its slider.
inline LoadAnimControl* MakeLoadingScreen(bool isShowAd) {
    engine::GameObject* canvas = engine::GameObject::Create("LoadingCanvas");
    auto* cover = engine::GameObject::Create("LoadImage", &canvas->transform())->AddComponent<engine::Image>();
    engine::GameObject* bar = engine::GameObject::Create("ProgressBar", &canvas->transform());
    bar->AddComponent<engine::Slider>();
    auto* screen = canvas->AddComponent<LoadAnimControl>();
    screen->Load_Image = cover;
    screen->ProgressBar = bar;
    screen->isShowAd = isShowAd;
    if (withAds) engine::GameObject::Create("GoogleAdsManager")->AddComponent<GoogleAdsManager>();
    return screen;
}

inline const engine::Template& EmptyMap() {
    static const engine::Template map("Map", [](engine::GameObject&) {});
    return map;
}

inline void BuildCampaign() {
    LoadAnimControl* screen = MakeLoadingScreen(true);
    auto* catalogue = engine::GameObject::Create("LevelDataProvider")->AddComponent<LevelDataProvider>();
    catalogue->loadAnimControl = screen;
    for (int id = 1; id <= 3; ++id) {
        LevelData level;
        level.LevelID = id;
        level.LevelPrefab = &EmptyMap();
        catalogue->levelDatas.push_back(level);
    }
}

inline void BuildSurvival() {
    LoadAnimControl* screen = MakeLoadingScreen(true);
    auto* session = engine::GameObject::Create("GameManager");
    auto* manager = session->AddComponent<Core::GameManager>();
    manager->gameType = Core::GameType::Survival;
    manager->loadAnimControl = screen;
    session->AddComponent<PlayerStats>();
}

class ShellTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Static state that outlives a test's scenes.
        LoadAnimControl::interstitialClosed = false;
        LoadAnimControl::current.Reset();
        GoogleAdsManager::Instance.Reset();
        Core::GameManager::Instance.Reset();
        Core::GameManager::GameIsOver = false;
        LevelDataProvider::Instance.Reset();
        LevelDataStorage::Instance.Reset();
        ShelterController::instance.Reset();
        Notification::instance.Reset();
        withAds = true;
        std::map<int, engine::SceneDefinition> list;
        list[kMenu] = {"MainMenu", [] { MakeLoadingScreen(true); }};
        list[kCampaign] = {"_scene_Operation", BuildCampaign};
        list[kCampaignEnd] = {"GameCompleted", [] { MakeLoadingScreen(false); }};
        list[kSurvival] = {"Level_Survival_01", BuildSurvival};
        engine::SceneManager::SetBuildList(std::move(list));
    }

    // Opens the scene and runs its first frame (the loading screen's start).
    void Open(int buildIndex) {
        ASSERT_TRUE(engine->LoadSceneNow(buildIndex));
        Frame();
    }

    static LoadAnimControl* Screen() { return LoadAnimControl::current.Get(); }
    static bool FadeInDone() {
        const LoadAnimControl* screen = Screen();
        return screen && screen->ProgressBar && screen->ProgressBar->activeSelf();
    }

    // Runs frames until `done` holds, at most `limit`; returns the frames run, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit = 300) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            Frame();
        }
        return -1;
    }
};

}  // namespace shelltest
