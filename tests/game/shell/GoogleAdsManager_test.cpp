// The ad component: one lives across scenes, the survival round hook keeps the chosen speed, and
// no scene load waits for a break after a survival session.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::kCampaign;
using shelltest::kMenu;
using shelltest::kSurvival;

class AdComponentTest : public shelltest::ShellTest {};

int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }

// The survival scene and the menu scene each build a GoogleAdsManager of their own, so opening the
// second one puts two candidates side by side. The one from the first scene has to win.
TEST_F(AdComponentTest, OneAdComponentLivesAcrossScenes) {
    Open(kSurvival);
    // Kept only to compare addresses later. The test never reads through it after the scene
    // change, so it stays valid as a comparison whatever happens to the object.
    GoogleAdsManager* first = GoogleAdsManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    Open(kMenu);
    Frame();
    EXPECT_EQ(GoogleAdsManager::Instance.Get(), first);
    // The pointer check alone would pass with a second component still alive beside the first, so
    // the live ones are counted too.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GoogleAdsManager>().size(), 1u);
}

struct RoundCase {
    const char* name;
    int round;
    bool online;
    // 20 means the hook left the count alone, 40 that it doubled it once.
    int adCountAfter;  // the round divisor doubles each time the hook asks for a break
};

void PrintTo(const RoundCase& c, std::ostream* out) { *out << c.name; }

class SurvivalRoundTest : public shelltest::ShellTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(SurvivalRoundTest, TheRoundHookKeepsTheChosenSpeed) {
    const RoundCase c = GetParam();
    engine::Application::SetNetworkReachable(c.online);
    Open(kSurvival);
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    // The chosen speed and the running clock get the same 1.9, so the hook passes whether it
    // leaves the clock alone or sets it again from tempTimeScale.
    manager->tempTimeScale = 1.9f;
    engine::Time::SetTimeScale(1.9f);
    manager->currentWave = c.round;

    manager->SetInterstillarAdToSurvivalMode();

    EXPECT_EQ(manager->adCount, c.adCountAfter);
    EXPECT_EQ(engine::Time::timeScale(), 1.9f);
    // The first check sees only what the hook did during the call. Half a second of frames brings
    // out a change of speed that comes later.
    engine->RunFor(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 1.9f);
}

// With a divisor of 20, round 19 is not a multiple and leaves the count at 20, while round 20 is
// one and doubles it to 40. The same round offline must leave it at 20.
INSTANTIATE_TEST_SUITE_P(Rounds, SurvivalRoundTest,
                         ::testing::Values(RoundCase{"Round19", 19, true, 20}, RoundCase{"Round20", 20, true, 40},
                                           RoundCase{"Round20Offline", 20, false, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
    const char* name;
    int level;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class AfterSurvivalTest : public shelltest::ShellTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AfterSurvivalTest, TheMenuLoadsAnyLevelAfterASurvivalSession) {
    Open(kSurvival);
    engine->RunFor(0.5);
    Screen()->LoadTo(kMenu);
    // FramesUntil returns -1 when the limit runs out, so 0 or more means the menu came up. It is
    // an assertion because the next LoadTo must go to the menu's loading screen, not the survival
    // one.
    ASSERT_GE(FramesUntil([] { return ActiveScene() == kMenu; }, 60), 0);
    Frame();

    Screen()->LoadTo(GetParam().level);

    EXPECT_GE(FramesUntil([&] { return ActiveScene() == GetParam().level; }, 60), 0) << "no load waits for a break";
}

INSTANTIATE_TEST_SUITE_P(Levels, AfterSurvivalTest,
                         ::testing::Values(LevelCase{"CampaignScene", kCampaign}, LevelCase{"SurvivalMap", kSurvival}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
