// The loading screen and the reward offer as the painter draws them on the survival map at
// 1280 x 720: the cover over the whole screen with its progress bar when the scene is left, and
// the offer panel over the HUD. The frames are also written as pictures (loading-arrive.png,
// loading-leave.png, reward-offer.png in the test's temporary folder) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/UIManager.h"
#include "game/session/GameManager.h"
#include "game/session/PauseMenu.h"
#include "game/session/UpdateManager.h"
#include "game/shell/GoogleAdsManager.h"
#include "game/shell/LoadAnimControl.h"
#include "tests/backend/sdl_gl/UiPainterFixture.h"

namespace {

using engine::GameObject;

const engine::Vector4 kCover{0.5f, 0.8f, 0.95f, 1.0f};

class UiLoadingCoverTest : public uipaint::UiPainterTest {
protected:
    void SetUp() override {
        UiPainterTest::SetUp();
        UpdateManagerLibrary::UpdateManager::OnUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnFixedUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnLateUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
        Core::GameManager::GameIsOver = false;
        LoadAnimControl::interstitialClosed = false;
        LoadAnimControl::current.Reset();
        GoogleAdsManager::Instance.Reset();
        UIManager::Instance.Reset();
        engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    }
    void TearDown() override {
        UiPainterTest::TearDown();
        engine::PlayerPrefs::Reset();
    }
    void OpenSurvivalMap() {
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        ASSERT_TRUE(engine->LoadSceneNow(4));
    }
    // The screen's top-left corner, clear of every HUD panel.
    static bool CornerShowsTheCover(const uipaint::Snapshot& frame) {
        return uipaint::Shows(frame.At(4, frame.height - 4), kCover);
    }
};

TEST_F(UiLoadingCoverTest, TheCoverFadesOutAtStartAndCoversTheScreenWhenLeaving) {
    UITEST_OPEN(1280, 720);
    OpenSurvivalMap();
    engine->RunFor(0.4);
    const uipaint::Snapshot arriving = Snap();
    WritePng(arriving, testing::TempDir() + "loading-arrive.png");
    EXPECT_FALSE(CornerShowsTheCover(arriving)) << "half faded, the map shows through";

    GameObject* hud = GameObject::Find("GameHud");
    ASSERT_NE(hud, nullptr);
    auto* pause = hud->GetComponent<PauseMenu>();
    pause->Toogle();
    pause->Menu();
    LoadAnimControl* screen = LoadAnimControl::current.Get();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 60 && !screen->ProgressBar->activeSelf(); ++i) engine->RunFrames(1);
    engine->RunFrames(2);  // the bar fills as the menu loads
    const uipaint::Snapshot leaving = Snap();
    WritePng(leaving, testing::TempDir() + "loading-leave.png");
    EXPECT_TRUE(CornerShowsTheCover(leaving));
}

TEST_F(UiLoadingCoverTest, TheRewardOfferShowsOverTheHud) {
    UITEST_OPEN(1280, 720);
    OpenSurvivalMap();
    engine->RunFor(2.0);
    UIManager::Instance->SetActiveRewardAdButton();
    engine->RunFrames(1);
    GameObject* button = GameObject::Find("RewardedAdButton");
    ASSERT_NE(button, nullptr);
    engine::InputFeed::Current().Tap(button->GetComponent<engine::RectTransform>()->screenRect().center());
    engine->RunFrames(2);
    ASSERT_NE(GameObject::Find("RewardOfferPanel"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const uipaint::Snapshot offer = Snap();
    WritePng(offer, testing::TempDir() + "reward-offer.png");
    EXPECT_FALSE(CornerShowsTheCover(offer));
}

}  // namespace
