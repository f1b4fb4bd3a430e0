// The loading screen and the reward offer as a game scene places them: the cover lets the
// player's taps through while it fades out at scene start and takes them once the scene is left;
// the reward button opens the offer, which stops the clock until it is answered.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/hud/GameHudContent.h"
#include "content/shell/LoadingCover.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/UIManager.h"
#include "game/shell/GoogleAdsManager.h"
#include "game/shell/LoadAnimControl.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using Core::GameType;
using engine::GameObject;

// Base of both suites below. Each test starts without the singletons of the one before it and
// drives the scene by taps at screen positions.
class LoadingCoverTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // These are static, so they outlive a test. A manager or cover left by an earlier test
        // would otherwise still be found here.
        UIManager::Instance.Reset();
        LoadAnimControl::current.Reset();
        LoadAnimControl::interstitialClosed = false;
        GoogleAdsManager::Instance.Reset();
    }
    // Taps the middle of the active widget of that name; false when none is shown.
    bool TapWidget(const char* name) {
        GameObject* widget = GameObject::Find(name);
        if (!widget) return false;
        // The tap goes to a point on the screen and not to the widget, so whatever lies on top may
        // take it. The result true means only that the widget was found.
        engine::InputFeed::Current().Tap(widget->GetComponent<engine::RectTransform>()->screenRect().center());
        Frame(2);
        return true;
    }
};

struct TapCase {
    const char* name;
    bool leaving;
    bool pauseOpens;
};

// GoogleTest finds this through the type's namespace and prints the case by name instead of as raw
// bytes.
void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class CoverTapTest : public LoadingCoverTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CoverTapTest, TheCoverTakesTapsOnlyWhileTheSceneIsLeft) {
    const TapCase c = GetParam();
    LoadAnimControl* screen = content::PlaceLoadingCover({});
    content::PlaceGameHud(*MakeSession(GameType::Survival, {MakeWave(5, 0, 2)}), screen);
    Frame(3);
    // The cover must still be more than half opaque, or a tap that passes would prove nothing
    // about it.
    ASSERT_GT(screen->coverAlpha(), 0.5f) << "the cover is still fading out";
    if (c.leaving) {
        screen->LoadTo(1);
        Frame(3);
    }
    // The button is found in both cases, so this holds even when the cover takes the tap. Only the
    // pause panel tells them apart.
    ASSERT_TRUE(TapWidget("PauseButton"));
    EXPECT_EQ(GameObject::Find("PausePanel") != nullptr, c.pauseOpens);
}

INSTANTIATE_TEST_SUITE_P(Phases, CoverTapTest,
                         ::testing::Values(TapCase{"ArrivingLetsTapsThrough", false, true},
                                           TapCase{"LeavingTakesTheTaps", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OfferCase {
    const char* name;
    const char* answer;
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

class RewardPanelTest : public LoadingCoverTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RewardPanelTest, TheOfferStopsTheClockUntilItIsAnswered) {
    Core::GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 0, 2)});
    content::PlaceGameHud(*manager);
    Frame();
    // A speed other than the normal 1 lets the last check tell a restored clock from one merely
    // set back to 1.
    manager->tempTimeScale = 1.9f;
    engine::Time::SetTimeScale(1.9f);
    UIManager::Instance->SetActiveRewardAdButton();
    Frame();

    ASSERT_TRUE(TapWidget("RewardedAdButton"));
    EXPECT_NE(GameObject::Find("RewardOfferPanel"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(TapWidget(GetParam().answer));
    engine->RunFor(0.5);

    EXPECT_EQ(GameObject::Find("RewardOfferPanel"), nullptr);
    // The button goes after either answer: accepting and declining share these checks.
    EXPECT_EQ(GameObject::Find("RewardedAdButton"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.9f);
}

INSTANTIATE_TEST_SUITE_P(Answers, RewardPanelTest,
                         ::testing::Values(OfferCase{"Accept", "RewardYesButton"},
                                           OfferCase{"Decline", "RewardNoButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
