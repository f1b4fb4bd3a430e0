// The loading screen: its fades run on game time, the next scene's load starts when it should
// (at once, a frame later, or after the break hook), a reloaded campaign level always loads, and
// the progress bar follows the load.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/session/GameOver.h"
#include "game/session/PauseMenu.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/CaseName.h"

namespace {

using shelltest::kCampaign;
using shelltest::kCampaignEnd;
using shelltest::kMenu;
using shelltest::kSurvival;

class LoadingScreenTest : public shelltest::ShellTest {};

// A reload of the same scene gives the same index before and after, so the tests that expect a
// reload compare Scene values instead.
int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }

// ---- fades ---------------------------------------------------------------------------------

struct FadeCase {
    const char* name;
    bool leaving;  // the fade-in when leaving, else the fade-out when the scene starts
    float rate;
    // The fade lasts one second of game time. At rate 1.0 that is 30 frames; at 1.9 each frame
    // advances 1.9/30 s, so 30 / 1.9 = 15.8, rounded up to 16.
    int frames;    // headless frames of 1/30 s the fade takes
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.name; }

class FadeTest : public shelltest::ShellTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, FadesRunOnGameTime) {
    const FadeCase c = GetParam();
    // Set before the scene opens, because Open already runs the first frame of the fade-out.
    if (!c.leaving) engine::Time::SetTimeScale(c.rate);
    Open(kCampaignEnd);
    // When leaving, this first waits for the arrival fade to end, so the fade-in below starts from
    // a clear cover and its length can be counted.
    int frames = FramesUntil([] { return Screen()->coverAlpha() <= 0.0f; });
    if (c.leaving) {
        engine::Time::SetTimeScale(c.rate);
        Screen()->LoadTo(kMenu);
        EXPECT_TRUE(Screen()->leaving());
        // The count starts afresh here; the frames of the arrival fade are dropped. The progress
        // bar becoming active marks the end of the fade-in.
        frames = FramesUntil(FadeInDone);
        EXPECT_GE(Screen()->coverAlpha(), 1.0f) << "the cover is opaque once it has faded in";
    } else {
        frames += 1;  // the scene's first frame began the fade
    }
    // One frame of tolerance covers the rounding of a fade that ends between two frames.
    EXPECT_NEAR(frames, c.frames, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, FadeTest,
                         ::testing::Values(FadeCase{"ArrivingAtNormalRate", false, 1.0f, 30},
                                           FadeCase{"ArrivingAtFastRate", false, 1.9f, 16},
                                           FadeCase{"LeavingAtNormalRate", true, 1.0f, 30},
                                           FadeCase{"LeavingAtFastRate", true, 1.9f, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- when the load starts ------------------------------------------------------------------

struct LoadStartCase {
    const char* name;
    int from;
    int to;
    // Where this is false the test still demands the load one frame later, so the two outcomes
    // differ by exactly one frame.
    bool inTheFadesLastFrame;  // else on the frame after
};

void PrintTo(const LoadStartCase& c, std::ostream* out) { *out << c.name; }

class LoadStartTest : public shelltest::ShellTest, public ::testing::WithParamInterface<LoadStartCase> {};

TEST_P(LoadStartTest, TheLoadStartsWhenTheFadeIsDone) {
    const LoadStartCase c = GetParam();
    Open(c.from);
    Screen()->LoadTo(c.to);
    // FramesUntil checks its condition before running a frame, so it returns with the clock still
    // on the frame in which the fade ended. The next line depends on that: one more frame here
    // would hide the difference between the two kinds of start.
    ASSERT_GE(FramesUntil(FadeInDone), 0);
    EXPECT_EQ(Screen()->loadStarted(), c.inTheFadesLastFrame);
    Frame();
    EXPECT_TRUE(Screen()->loadStarted());
    // The fade is already over, so 10 frames are enough for the load itself.
    EXPECT_GE(FramesUntil([&] { return ActiveScene() == c.to; }, 10), 0);
}

// The closing scene is built with isShowAd off, the campaign scene with it on. From the campaign
// scene the destination decides: the menu loads in the fade's last frame, another scene only on
// the following one.
INSTANTIATE_TEST_SUITE_P(
    Scenes, LoadStartTest,
    ::testing::Values(LoadStartCase{"NoAdSceneLoadsTheFrameAfter", kCampaignEnd, kMenu, false},
                      LoadStartCase{"AdSceneToTheMenuLoadsAtOnce", kCampaign, kMenu, true},
                      LoadStartCase{"AdSceneElsewherePassesTheHook", kCampaign, kCampaignEnd, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- reloading the campaign scene ----------------------------------------------------------

enum class Exit { LoadingScreen, PausePanelRetry };

struct ReloadCase {
    const char* name;
    // Decides the level expected after the reload: 2 when set, otherwise 1 again.
    bool nextLevel;  // the selection moved on to the next level
    bool withAds;
    Exit exit;
};

void PrintTo(const ReloadCase& c, std::ostream* out) { *out << c.name; }

class CampaignReloadTest : public shelltest::ShellTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(CampaignReloadTest, ARetryAndTheNextLevelBothLoadTheCampaignScene) {
    const ReloadCase c = GetParam();
    // Must come before Open, since the scene builders read the flag while they build.
    shelltest::withAds = c.withAds;
    // Created before the campaign scene opens and used again after it has loaded, so the selection
    // has to outlive scene changes. That is how the reloaded scene learns which level to make.
    engine::GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>()->SetLevel(1);
    Open(kCampaign);
    engine->RunFor(1.0);  // the catalogue has made level 1
    ASSERT_EQ(LevelDataProvider::Instance->getLevel, 1);
    // Taken as a value to tell the two loads apart: both have build index 2, so only the Scene
    // itself shows that a reload happened.
    const engine::Scene played = engine::SceneManager::GetActiveScene();
    // Changed while level 1 is still being played, so only a real reload can bring up level 2. A
    // scene that merely stayed would go on reporting 1.
    if (c.nextLevel) LevelDataStorage::Instance->SelectedLevel = 2;
    if (c.exit == Exit::PausePanelRetry) {
        auto* pause = engine::GameObject::Create("Pause")->AddComponent<PauseMenu>();
        pause->PauseUI = engine::GameObject::Create("PausePanel");
        pause->loadAnimControl = Screen();
        // Lets the pause menu start before it is toggled.
        Frame();
        pause->Toogle();
        pause->Retry();
    } else {
        Screen()->LoadTo(kCampaign);
    }
    // 60 frames are two seconds: about 30 for the fade-in, the rest for the hook and the load.
    EXPECT_GE(FramesUntil([&] { return engine::SceneManager::GetActiveScene() != played; }, 60), 0);
    EXPECT_EQ(ActiveScene(), kCampaign);
    // As after the first opening, the catalogue gets a second to make its level before it is asked
    // which one it made.
    engine->RunFor(1.0);
    ASSERT_TRUE(LevelDataProvider::Instance);
    EXPECT_EQ(LevelDataProvider::Instance->getLevel, c.nextLevel ? 2 : 1) << "the level played next";
}

// The selection moves in two cases and stays in two. Leaving out the ad component checks that the
// reload does not depend on one being there, and the pause panel's case that its Retry ends in the
// same reload.
INSTANTIATE_TEST_SUITE_P(
    Exits, CampaignReloadTest,
    ::testing::Values(ReloadCase{"Retry", false, true, Exit::LoadingScreen},
                      ReloadCase{"NextLevel", true, true, Exit::LoadingScreen},
                      ReloadCase{"NextLevelWithoutAdComponent", true, false, Exit::LoadingScreen},
                      ReloadCase{"RetryThroughThePausePanel", false, true, Exit::PausePanelRetry}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the pause panel's exits ---------------------------------------------------------------

enum class PauseExit { Retry, Menu };

struct PauseExitCase {
    const char* name;
    PauseExit exit;
    int sceneAfter;
};

void PrintTo(const PauseExitCase& c, std::ostream* out) { *out << c.name; }

class PauseExitTest : public shelltest::ShellTest, public ::testing::WithParamInterface<PauseExitCase> {};

TEST_P(PauseExitTest, TheExitsLeaveAtTheNormalRate) {
    const PauseExitCase c = GetParam();
    Open(kSurvival);
    auto* pause = engine::GameObject::Create("Pause")->AddComponent<PauseMenu>();
    pause->PauseUI = engine::GameObject::Create("PausePanel");
    pause->loadAnimControl = Screen();
    // Picks the fast speed the way the game does, so the exit has a rate other than 1.0 to put
    // back.
    engine::GameObject::Create("Speed")->AddComponent<GameOver>()->GameFast(true);
    Frame();
    ASSERT_EQ(engine::Time::timeScale(), 1.9f);
    pause->Toogle();
    // Retry lands on the survival map again, so the change of scene is detected by Scene value and
    // the index is checked afterwards.
    const engine::Scene played = engine::SceneManager::GetActiveScene();

    if (c.exit == PauseExit::Retry) pause->Retry();
    if (c.exit == PauseExit::Menu) pause->Menu();

    EXPECT_FALSE(pause->PauseUI->activeSelf());
    // Read straight after the exit with no frame in between: the call itself has to set the rate,
    // before the fade begins.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The frame count proves the rate held through the fade. At 1.9 it would be about 16, and with
    // the clock stopped the fade would never end and the result would be -1.
    EXPECT_NEAR(FramesUntil(FadeInDone), 30, 1) << "the fade-in at the normal rate";
    EXPECT_GE(FramesUntil([&] { return engine::SceneManager::GetActiveScene() != played; }, 10), 0);
    EXPECT_EQ(ActiveScene(), c.sceneAfter);
}

INSTANTIATE_TEST_SUITE_P(Exits, PauseExitTest,
                         ::testing::Values(PauseExitCase{"Retry", PauseExit::Retry, kSurvival},
                                           PauseExitCase{"Menu", PauseExit::Menu, kMenu}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the progress bar and repeated exits ---------------------------------------------------

TEST_F(LoadingScreenTest, TheProgressBarFollowsTheLoad) {
    Open(kCampaignEnd);
    Screen()->LoadTo(kMenu);
    ASSERT_GE(FramesUntil([] { return Screen()->loadStarted(); }), 0);
    // The reference turns false once the slider is destroyed with its scene, which is what ends
    // the loop below.
    const engine::Ref<engine::Slider> bar = Screen()->slider;
    ASSERT_TRUE(bar);
    std::vector<float> shown;
    // The limit of 20 samples keeps the loop finite if the next scene never comes. Each value is
    // read before its frame runs, so the first sample shows the bar as the load starts.
    while (bar && shown.size() < 20) {
        shown.push_back(bar->value());
        Frame();
    }
    EXPECT_EQ(ActiveScene(), kMenu);
    // The bar starts empty and rises every frame until the next scene replaces it.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), 0.0f);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << "frame " << i;
    // The last sample is from the frame before the scene was replaced, so the bar need not reach
    // 1, only at least half.
    EXPECT_GE(shown.back(), 0.5f);
}

TEST_F(LoadingScreenTest, ASecondExitWhileLeavingChangesNothing) {
    Open(kCampaignEnd);
    Screen()->LoadTo(kMenu);
    // Ten of the fade's 30 frames, so the second exit arrives while the first is still fading in.
    Frame(10);
    Screen()->LoadTo(kCampaign);
    // Waits for any departure rather than for the menu, so that a wrong destination shows up in
    // the next check instead of as a timeout.
    EXPECT_GE(FramesUntil([] { return ActiveScene() != kCampaignEnd; }, 60), 0);
    EXPECT_EQ(ActiveScene(), kMenu);
}

TEST_F(LoadingScreenTest, AStaleReleaseDoesNotSendAFreshSceneAway) {
    Open(kMenu);
    // The flag is static, so a release left over from an earlier scene can still be set when a new
    // one is running. Here it is raised with no exit under way.
    LoadAnimControl::interstitialClosed = true;
    // Longer than the 30-frame arrival fade, so the flag is also ignored once the cover has
    // cleared.
    Frame(40);
    EXPECT_EQ(ActiveScene(), kMenu);
    EXPECT_FALSE(Screen()->loadStarted());
}

}  // namespace
