// The victory panel's buttons: which scene they lead to and what they unlock.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/map/LevelDataStorage.h"
#include "game/session/WinLevel.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::PlayerPrefs;

// Presses one button of the victory panel against a stored unlock and an optional level selection,
// then checks the unlock, the selection and the scene that follows. Each table row holds the state
// before and after the press; the test body turns it into saved prefs, a holder and a panel. Two
// frames pass after the press so that the scene change can take place. The selection holder is a
// static instance, so it is cleared before each case.
enum class Button { Menu, NextLevel };

struct VictoryCase {
    const char* name;
    Button button;
    int reached;        // stored "levelReached" before the press
    int levelToUnlock;  // the level after the one just won
    int selected;       // the level selection's level; 0: no selection holder
    int reachedAfter;
    int selectedAfter;
    int sceneAfter;
};

void PrintTo(const VictoryCase& c, std::ostream* out) { *out << c.name; }

class VictoryPanelTest : public gametest::GameTest, public ::testing::WithParamInterface<VictoryCase> {
protected:
    // The last level is still played: unlocking 10 leads to scene 2, and only 11 leads to scene 3.
    static constexpr int kMaxLevel = 10;

    void SetUp() override {
        GameTest::SetUp();
        LevelDataStorage::Instance.Reset();
        std::map<int, engine::SceneDefinition> list;
        list[1] = {"MainMenu", [] {}};
        list[2] = {"_scene_Operation", [] {}};
        list[3] = {"GameCompleted", [] {}};
        engine::SceneManager::SetBuildList(std::move(list));
        // The panel stands in the scene that the next level is also played in.
        ASSERT_TRUE(engine->LoadSceneNow(2));
    }
};

TEST_P(VictoryPanelTest, ButtonsLeadOnAndUnlockOnlyForward) {
    const VictoryCase c = GetParam();
    PlayerPrefs::SetInt("levelReached", c.reached);
    if (c.selected > 0) {
        engine::GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>()->SetLevel(c.selected);
    }
    auto* panel = engine::GameObject::Create("WinLevelPanel")->AddComponent<WinLevel>();
    panel->levelToUnlock = c.levelToUnlock;
    panel->maxLevel = kMaxLevel;
    const engine::Scene won = engine::SceneManager::GetActiveScene();
    if (c.button == Button::Menu) panel->Menu();
    if (c.button == Button::NextLevel) panel->NextLevel();
    Frame(2);
    EXPECT_EQ(PlayerPrefs::GetInt("levelReached", 0), c.reachedAfter);
    if (c.selected > 0) {
        ASSERT_TRUE(LevelDataStorage::Instance) << "the selection outlives the scene";
        EXPECT_EQ(LevelDataStorage::Instance->SelectedLevel, c.selectedAfter);
    }
    // Playing on loads scene 2 again, so the build index alone could not tell a reload from
    // staying put; the scene values have to differ.
    EXPECT_NE(engine::SceneManager::GetActiveScene(), won) << "the panel leaves the scene";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, c.sceneAfter);
}

// In NextLevelKeepsAHigherUnlock the stored 7 beats the 4 to unlock and stays, while the selection
// still moves from 3 to 4. After the last level, 11 is stored but the selection stays at 10.
INSTANTIATE_TEST_SUITE_P(
    Buttons, VictoryPanelTest,
    ::testing::Values(VictoryCase{"MenuLeavesTheUnlockAlone", Button::Menu, 3, 4, 3, 3, 3, 1},
                      VictoryCase{"NextLevelUnlocksItAndPlaysIt", Button::NextLevel, 3, 4, 3, 4, 4, 2},
                      VictoryCase{"NextLevelKeepsAHigherUnlock", Button::NextLevel, 7, 4, 3, 7, 4, 2},
                      VictoryCase{"NextLevelUpToTheLastLevelPlaysIt", Button::NextLevel, 9, 10, 9, 10, 10, 2},
                      VictoryCase{"NextLevelAfterTheLastLevelShowsTheEnd", Button::NextLevel, 10, 11, 10, 11, 10, 3},
                      // Without a level selection nothing moves on; the level to unlock decides.
                      VictoryCase{"NoSelectionNextLevelPlaysTheCampaign", Button::NextLevel, 3, 4, 0, 4, 0, 2},
                      VictoryCase{"NoSelectionAfterTheLastLevelShowsTheEnd", Button::NextLevel, 10, 11, 0, 11, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
