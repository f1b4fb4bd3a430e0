// The level select screen: its locks, the player level panel and the scenes its buttons start.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/LoadAnimControl.h"
#include "tests/game/progression/SelectorFixture.h"

namespace {

using engine::PlayerPrefs;

// Each case struct here has to carry a name member for this to compile. GoogleTest needs the
// returned names to be unique within a suite and made of letters, digits or underscores, so the
// cases are named in joined words without spaces.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- locks ---------------------------------------------------------------------------------

struct LockCase {
    const char* name;
    std::optional<int> levelReached;  // nullopt: the key is absent
    std::optional<int> mapReached;
    // A count from the first button on, not the stored value: the case storing 21 expects 10 open
    // levels, because there are just ten buttons.
    int openLevels;
    int openMaps;
};

// GoogleTest finds this overload through the namespace of the struct, so it has to stay beside it.
// Without it a failing case is printed as raw bytes.
void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

// The shared fixture has no parameter of its own, so the parameter interface is mixed in here. The
// same pairing is used for the panel and selection tests below.
class LockTest : public progressiontest::SelectorTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, ButtonsAboveTheReachedOneAreLockedWithTheirOverlays) {
    const LockCase c = GetParam();
    // An absent value writes nothing, so the empty-store case exercises the screen's own defaults
    // rather than a stored 1. Both writes come before the screen's first frame, in which it reads
    // them.
    if (c.levelReached) PlayerPrefs::SetInt("levelReached", *c.levelReached);
    if (c.mapReached) PlayerPrefs::SetInt("levelReachedSurvival", *c.mapReached);
    LevelSelector* selector = MakeSelector();
    for (auto& lock : selector->levelLock) lock->SetActive(true);  // the scene may save them shown
    Frame();
    for (int k = 0; k < kLevelButtons; ++k) {
        // k counts from 0 while levels count from 1. With level 3 reached, k = 0, 1 and 2 are open
        // and k = 3, the button of level 4, is the first locked one.
        const bool open = k < c.openLevels;
        EXPECT_EQ(selector->levelButtons[k]->interactable, open) << "level " << k + 1;
        EXPECT_EQ(selector->levelLock[k]->activeSelf(), !open) << "lock of level " << k + 1;
    }
    for (int k = 0; k < kMapButtons; ++k) {
        const bool open = k < c.openMaps;
        EXPECT_EQ(selector->levelButtonsSurvival[k]->interactable, open) << "map " << k + 1;
        EXPECT_EQ(selector->levelLockSurvival[k]->activeSelf(), !open) << "lock of map " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Reached, LockTest,
                         ::testing::Values(LockCase{"LevelThreeOpensLevelsOneToThree", 3, 1, 3, 1},
                                           LockCase{"EmptyStoreOpensLevelOneAndMapOne", std::nullopt,
                                                    std::nullopt, 1, 1},
                                           LockCase{"MapTwoOpensMapsOneAndTwo", 1, 2, 1, 2},
                                           LockCase{"ReachedPastTheButtonsOpensThemAll", 21, 4, 10, 3}),
                         CaseName<LockCase>);

using LevelSelectorTest = progressiontest::SelectorTest;

// Level 2 is within the three reached levels, yet its button was saved unusable. Starting the
// screen hides its overlay but must not make the button usable again.
TEST_F(LevelSelectorTest, AnOpenButtonKeepsTheSceneSettingOfItsUse) {
    PlayerPrefs::SetInt("levelReached", 3);
    LevelSelector* selector = MakeSelector();
    selector->levelButtons[1]->interactable = false;
    Frame();
    EXPECT_FALSE(selector->levelButtons[1]->interactable) << "the lock only ever takes a button's use away";
    EXPECT_FALSE(selector->levelLock[1]->activeSelf());
}

// ---- player level panel ----------------------------------------------------------------------

TEST_F(LevelSelectorTest, AFirstRunStartsAtLevelOneWithOneSkillPoint) {
    LevelSelector* selector = OpenSelector();
    // The fallback of 0 differs from the expected 1, so the check passes only if the first run
    // really wrote the key.
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", 0), 1);
    EXPECT_EQ(selector->levelText->text, "Level : 1");
    EXPECT_EQ(selector->skillPointText->text, "1");
    EXPECT_EQ(selector->level, 1);
    EXPECT_EQ(selector->currentSkillPoint, 1);
    EXPECT_EQ(selector->currentXPText->text, "% 00.00");
}

TEST_F(LevelSelectorTest, AReturningPlayerKeepsLevelAndPoints) {
    // The stored level is what marks a returning player. Zero points alone must not count as a
    // first run, or a player who has spent them all would be given a new one at each visit.
    PlayerPrefs::SetInt("CoreXP", 7);
    PlayerPrefs::SetInt("CoreSkillPoint", 0);
    LevelSelector* selector = OpenSelector();
    // A fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", -1), 0) << "only a first run grants the starting point";
    EXPECT_EQ(selector->levelText->text, "Level : 7");
    EXPECT_EQ(selector->skillPointText->text, "0");
}

struct PanelCase {
    const char* name;
    int playerLevel;
    float xp;
    // The share has two integer digits and two decimals: 45 of 1000 XP is 4.5 %, written "%
    // 04.50".
    const char* xpLine;
    // The XP the level needs, rounded down: 1000 x 2^1.3 is about 2462.3, so level 2 has 2462.
    // Level 50 has nothing left to fill and expects 0.
    float barMax;
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class PanelTest : public progressiontest::SelectorTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, TheXpLineAndBarShowTheShareOfTheLevel) {
    const PanelCase c = GetParam();
    PlayerPrefs::SetInt("CoreXP", c.playerLevel);
    PlayerPrefs::SetInt("CoreSkillPoint", 2);
    PlayerPrefs::SetFloat("CoreCurrentXP", c.xp);
    LevelSelector* selector = OpenSelector();
    EXPECT_EQ(selector->currentXPText->text, c.xpLine);
    // Fatal on purpose, since the lines below dereference the slider.
    ASSERT_TRUE(selector->slider) << "the bar is taken from its holder";
    EXPECT_FLOAT_EQ(selector->slider->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(selector->slider->maxValue(), c.barMax);
    EXPECT_TRUE(selector->slider->wholeNumbers());
    // The bar holds the raw XP, not the percentage: half of level 2 sets it to 1231 out of 2462
    // while the text reads "% 50.00".
    EXPECT_FLOAT_EQ(selector->slider->value(), c.xp);
    EXPECT_EQ(selector->levelText->text, "Level : " + std::to_string(c.playerLevel));
    EXPECT_EQ(selector->skillPointText->text, "2");
}

// Level 1 needs 1000 XP, level 2 2462 and level 49 floor(1000 x 49^1.3) = 157 011.
INSTANTIATE_TEST_SUITE_P(
    Levels, PanelTest,
    ::testing::Values(PanelCase{"LevelTwoWithoutXpReadsZero", 2, 0.0f, "% 00.00", 2462.0f},
                      PanelCase{"ASmallShareKeepsTwoIntegerDigits", 1, 45.0f, "% 04.50", 1000.0f},
                      PanelCase{"HalfOfLevelTwo", 2, 1231.0f, "% 50.00", 2462.0f},
                      PanelCase{"TheHighestLevelReadsMax", 50, 0.0f, "Max", 0.0f}),
    CaseName<PanelCase>);

// SetLevel draws on two sources. Its argument picks the threshold, 2462 for level 2, while the
// label and the points are read again from the store, which by then holds 4 and 5.
TEST_F(LevelSelectorTest, TheLevelShownIsTheStoredOneAndTheBarFollowsTheLevelAsked) {
    PlayerPrefs::SetInt("CoreXP", 3);
    LevelSelector* selector = OpenSelector();
    // Changed after the start, so a label still showing 3 would reveal that SetLevel used a
    // remembered value.
    PlayerPrefs::SetInt("CoreXP", 4);
    PlayerPrefs::SetInt("CoreSkillPoint", 5);
    selector->SetLevel(2);
    EXPECT_EQ(selector->levelText->text, "Level : 4");
    EXPECT_EQ(selector->skillPointText->text, "5");
    EXPECT_FLOAT_EQ(selector->xpToNextLevel, 2462.0f);
}

// ---- starting a level or map -------------------------------------------------------------------

struct SelectCase {
    const char* name;
    // One number covers both modes: the cases expect the campaign for 5 and 100, the survival maps
    // for 101 to 103, and nothing for 104.
    int code;
    // A build index from the fixture's list. The test begins in scene 1, so an expected 1 means
    // that no scene was loaded.
    int sceneAfter;
    // The map codes and the unknown code expect 1, the holder's untouched selection; a campaign
    // code has to replace it.
    int selectedAfter;
};

void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }

class SelectTest : public progressiontest::SelectorTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTest, TheCodeChoosesTheSceneAndTheCampaignLevel) {
    const SelectCase c = GetParam();
    // The fixture has cleared the shared instance, so the test has to supply a holder before it
    // selects a level.
    engine::GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>();
    LevelSelector* selector = OpenSelector();
    selector->Select(c.code);
    Frame(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, c.sceneAfter);
    // Checked after the scene change, so it also shows that the holder outlives the menu scene it
    // was made in.
    ASSERT_TRUE(LevelDataStorage::Instance);
    EXPECT_EQ(LevelDataStorage::Instance->SelectedLevel, c.selectedAfter);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "no load of a scene outside the build list";
}

INSTANTIATE_TEST_SUITE_P(Codes, SelectTest,
                         ::testing::Values(SelectCase{"LevelFivePlaysTheCampaign", 5, 2, 5},
                                           SelectCase{"LevelOneHundredPlaysTheCampaign", 100, 2, 100},
                                           SelectCase{"Code101StartsMapOne", 101, 4, 1},
                                           SelectCase{"Code102StartsMapTwo", 102, 5, 1},
                                           SelectCase{"Code103StartsMapThree", 103, 6, 1},
                                           SelectCase{"Code104DoesNothing", 104, 1, 1}),
                         CaseName<SelectCase>);

// No holder is created and SetUp has reset the instance, so Select has nowhere to put the level
// number. It must still load the campaign scene.
TEST_F(LevelSelectorTest, ALevelWithoutASelectionHolderStillStartsTheCampaign) {
    LevelSelector* selector = OpenSelector();
    selector->Select(5);
    Frame(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(LevelSelectorTest, WithALoadingScreenTheLevelLoadsOnceTheCoverHasFadedIn) {
    LevelSelector* selector = OpenSelector();
    auto* cover = engine::GameObject::Create("LoadingCover")->AddComponent<LoadAnimControl>();
    selector->loadAnimControl = cover;
    Frame();
    selector->Select(3);
    // Without a cover the tests above find the new scene after these same two frames, so still
    // being in scene 1 here shows that the load is held back.
    Frame(2);
    EXPECT_TRUE(cover->leaving());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1) << "the cover fades in first";
    Frame(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
}

}  // namespace
