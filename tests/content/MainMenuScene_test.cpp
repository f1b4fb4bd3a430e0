// The main menu as a player meets it: the title screen, the level select with its padlocks and
// player level panel, the arsenal, the settings and the reset, all worked by taps.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "content/menu/MenuData.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Names each parameterised test after its case. GoogleTest accepts only letters, digits and
// underscores here, and the names within one suite must differ.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Every test here starts from the real main menu scene and works it by button names. The helpers
// find objects by name at the moment of use, so no pointer is kept over a scene change.
class MainMenuSceneTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LevelDataStorage::Instance.Reset();
        // The list has to be in place before a scene is loaded, because scenes are asked for by
        // their build index.
        engine::SceneManager::SetBuildList(content::MakeBuildList());
    }

    void OpenMenu() {
        ASSERT_TRUE(engine->LoadSceneNow(content::kMainMenuScene));
        Frame();
    }

    // Taps the middle of the active object of that name, as a player's finger would.
    void Tap(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        // A fatal assertion leaves only this helper, not the test that called it. The failure is
        // recorded and the test goes on with its next line.
        ASSERT_NE(object, nullptr) << name << " is not on the screen";
        engine::InputFeed::Current().Tap(object->GetComponent<engine::RectTransform>()->screenRect().center());
        Frame(3);
    }

    // Runs frames until the scene of that build index has replaced the one shown now (the
    // loading screen fades and loads over a second or so), and its objects have started.
    void WaitForTheNextScene(int buildIndex) {
        // The scene itself is compared as well as its index, because the reset goes from the main
        // menu to the main menu: by index alone the wait would end at once. Call this while the
        // old scene is still active.
        const engine::Scene before = engine::SceneManager::GetActiveScene();
        // After 300 frames the wait gives up without a failure of its own, so the caller's checks
        // have to show whether the scene came.
        for (int frame = 0; frame < 300; ++frame) {
            const engine::Scene now = engine::SceneManager::GetActiveScene();
            if (!(now == before) && now.buildIndex == buildIndex) break;
            Frame();
        }
        Frame(2);
    }

    static bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }

    static std::string TextOf(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        // A readable placeholder makes a missing object show up in the failed comparison instead
        // of as a null access. An object that is found must carry a Text.
        if (!object) return "<" + name + " not shown>";
        return object->GetComponent<engine::Text>()->text;
    }

    // False for a button that is missing as well as for one that is switched off, which is why the
    // lock test first asserts that each button is shown.
    static bool Usable(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object && object->GetComponent<engine::Button>()->interactable;
    }

    // The title screen, past the message panel a first start shows.
    void OpenTitleScreen() {
        OpenMenu();
        if (Shown("MessageArea")) Tap("MessageCloseButton");
    }
};

TEST_F(MainMenuSceneTest, AFirstStartShowsTheTitleScreenWithWhatIsNew) {
    OpenMenu();
    for (const char* name : {"PlayButton", "LevelSelectButton", "SettingsButton", "QuitButton", "StoreButton",
                             "ResetButton", "UnlockAllButton", "MessageButton", "MessageArea"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    for (const char* name : {"LevelSelectPanel", "SettingsPanel", "ResetConfirmPanel"}) EXPECT_FALSE(Shown(name)) << name;
    Tap("MessageCloseButton");
    EXPECT_FALSE(Shown("MessageArea"));
    Tap("MessageButton");
    EXPECT_TRUE(Shown("MessageArea")) << "the message button opens it again";
}

// An empty optional leaves its key out of the store, as on a new install, which differs from
// storing a number. The last two fields are the highest level and map expected to be open.
struct LockCase {
    const char* name;
    std::optional<int> levelReached;
    std::optional<int> mapReached;
    int openLevels;
    int openMaps;
};

class LockSceneTest : public MainMenuSceneTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockSceneTest, TheLevelSelectLocksWhatTheStoreHasNotOpened) {
    const LockCase c = GetParam();
    // The store is filled before the menu is loaded, so the menu meets these values from its
    // start.
    if (c.levelReached) PlayerPrefs::SetInt("levelReached", *c.levelReached);
    if (c.mapReached) PlayerPrefs::SetInt("levelReachedSurvival", *c.mapReached);
    OpenTitleScreen();
    Tap("LevelSelectButton");
    ASSERT_TRUE(Shown("LevelSelectPanel"));
    EXPECT_FALSE(Shown("PlayButton")) << "the title screen makes way";
    for (int level = 1; level <= 20; ++level) {
        const std::string n = std::to_string(level);
        ASSERT_TRUE(Shown("LevelButton" + n)) << n;
        // Button and padlock must be opposites. With five levels open, level 5 is usable and has
        // no padlock, while level 6 is unusable and has one.
        EXPECT_EQ(Usable("LevelButton" + n), level <= c.openLevels) << "level " << n;
        EXPECT_EQ(Shown("LevelLock" + n), level > c.openLevels) << "padlock of level " << n;
    }
    for (int map = 1; map <= 3; ++map) {
        const std::string n = std::to_string(map);
        ASSERT_TRUE(Shown("SurvivalButton" + n)) << n;
        EXPECT_EQ(Usable("SurvivalButton" + n), map <= c.openMaps) << "map " << n;
        EXPECT_EQ(Shown("SurvivalLock" + n), map > c.openMaps) << "padlock of map " << n;
    }
    // The list ends at 20, even when everything is open.
    EXPECT_FALSE(Shown("LevelButton21"));
}

// With neither key stored, the first level and the first map are still open.
INSTANTIATE_TEST_SUITE_P(Stores, LockSceneTest,
                         ::testing::Values(LockCase{"FreshStore", std::nullopt, std::nullopt, 1, 1},
                                           LockCase{"FiveLevelsAndTwoMaps", 5, 2, 5, 2},
                                           LockCase{"EverythingOpen", 20, 3, 20, 3}),
                         CaseName<LockCase>);

TEST_F(MainMenuSceneTest, AFreshPlayerIsLevelOneWithOneSkillPoint) {
    OpenTitleScreen();
    Tap("LevelSelectButton");
    EXPECT_EQ(TextOf("LevelText"), "Level : 1");
    EXPECT_EQ(TextOf("SkillPointText"), "1");
    EXPECT_EQ(TextOf("CurrentXPText"), "% 00.00");
}

TEST_F(MainMenuSceneTest, TappingALevelButtonPlaysThatLevel) {
    // Level 3 has to be open first, since a locked button ignores the tap.
    PlayerPrefs::SetInt("levelReached", 3);
    OpenTitleScreen();
    Tap("LevelSelectButton");
    Tap("LevelButton3");
    WaitForTheNextScene(content::kOperationScene);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, content::kOperationScene);
    ASSERT_TRUE(LevelDataStorage::Instance);
    // The choice travels to the operation scene in the storage singleton, so it is read after the
    // scene change.
    EXPECT_EQ(LevelDataStorage::Instance->SelectedLevel, 3);
}

TEST_F(MainMenuSceneTest, ALockedLevelButtonDoesNothing) {
    OpenTitleScreen();
    Tap("LevelSelectButton");
    Tap("LevelButton2");
    // Nothing should happen, so there is no event to wait for. The extra frames give a scene
    // change time to show itself.
    Frame(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, content::kMainMenuScene);
}

TEST_F(MainMenuSceneTest, TheResetDeletesTheProgressOnlyOnYes) {
    // Both values differ from the first-run record of 1 and 1, so the checks at the end can tell a
    // new record from one that was kept.
    PlayerPrefs::SetInt("CoreXP", 7);
    PlayerPrefs::SetInt("CoreSkillPoint", 4);
    OpenTitleScreen();
    Tap("ResetButton");
    ASSERT_TRUE(Shown("ResetConfirmPanel"));
    Tap("ResetNoButton");
    EXPECT_FALSE(Shown("ResetConfirmPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", 0), 7) << "no keeps everything";

    Tap("ResetButton");
    Tap("ResetYesButton");
    WaitForTheNextScene(content::kMainMenuScene);
    // This has to be checked before the level select is opened: the key is gone here but holds 1
    // again by the end of the test.
    EXPECT_FALSE(PlayerPrefs::HasKey("CoreSkillPoint"));
    EXPECT_TRUE(Shown("MessageArea")) << "the menu starts again as on a first start";
    Tap("MessageCloseButton");
    Tap("LevelSelectButton");
    EXPECT_EQ(TextOf("LevelText"), "Level : 1");
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", 0), 1) << "the first-run player record again";
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", 0), 1);
}

// A fresh player owns a single skill point, so the first purchase takes the count from 1 to 0 and
// the second must be refused.
TEST_F(MainMenuSceneTest, TheArsenalSpendsAConfirmedSkillPoint) {
    OpenTitleScreen();
    Tap("LevelSelectButton");
    Tap("ArsenalButton");
    ASSERT_TRUE(Shown("ArsenalPanel"));
    EXPECT_EQ(TextOf("TurretName"), "Machine Gun Turret");
    const std::string picture = GameObject::Find("TurretImage")->GetComponent<engine::Image>()->sprite;
    // The image holds only a picture's name, so the name is looked up in the library to prove that
    // there is a picture behind it.
    EXPECT_TRUE(engine->Service<engine::TextureLibrary>().Contains(picture)) << "no picture named " << picture;
    Tap("SkillButton0");
    ASSERT_TRUE(Shown("AreYouSurePanel"));
    EXPECT_EQ(TextOf("Skill"), "Machine Gun Turret: Damage +1") << "the confirmation names what it raises";
    Tap("YesButton");
    EXPECT_FALSE(Shown("AreYouSurePanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("MGTDamage", 0), 1);
    EXPECT_EQ(TextOf("SkillPointText"), "0") << "the count in the top bar follows";
    EXPECT_EQ(TextOf("SkillLevel0"), "1/5");

    // With no points left, Yes shows the message and leaves the confirmation open, so No is needed
    // to close it before the arsenal can be left.
    Tap("SkillButton1");
    Tap("YesButton");
    EXPECT_EQ(TextOf("MessageText"), "Not Enoght Skill Point");
    Tap("NoButton");
    EXPECT_FALSE(Shown("AreYouSurePanel"));
    Tap("ArsenalCloseButton");
    EXPECT_FALSE(Shown("ArsenalPanel"));
    EXPECT_TRUE(Shown("LevelSelectPanel"));
}

TEST_F(MainMenuSceneTest, TheLaserTabHidesTheRateOfFireButton) {
    OpenTitleScreen();
    Tap("LevelSelectButton");
    Tap("ArsenalButton");
    Tap("TurretTab1");
    EXPECT_EQ(TextOf("TurretName"), "Laser Turret");
    EXPECT_FALSE(Shown("SkillButton2"));
    // Moving on to another turret must bring the button back, so hiding it belongs to the laser
    // tab and does not last.
    Tap("TurretTab3");
    EXPECT_TRUE(Shown("SkillButton2"));
}

TEST_F(MainMenuSceneTest, TheSettingsSwitchAndCloseAreWired) {
    OpenTitleScreen();
    Tap("SettingsButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    Tap("DamageTextToggle");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("DamageText", -1), 0) << "the first run turned it on; a tap turns it off";
    EXPECT_FALSE(Usable("UnlinkButton")) << "no account to unlink";
    Tap("SettingsCloseButton");
    EXPECT_FALSE(Shown("SettingsPanel"));
    // The default is 0, so 1 can only come from a stored value.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AudioLevel", 0.0f), 1.0f);
}

TEST_F(MainMenuSceneTest, TheStoreAndQuitButtonsAreWired) {
    // The last opened link and the quit request are static. They are cleared first so that only
    // this test's taps count, and again at the end so that the quit request does not reach the
    // next test.
    engine::Application::Reset();
    OpenTitleScreen();
    Tap("StoreButton");
    EXPECT_EQ(engine::Application::lastOpenedURL(), content::LoadMenuData().storeLink) << "the link of the menu's file";
    Tap("QuitButton");
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::Reset();
}

// The built-in player finds buttons by name among active objects, so on each screen no two
// active buttons may share one.
TEST_F(MainMenuSceneTest, EveryScreenNamesItsButtonsOnce) {
    // Uses OpenMenu rather than OpenTitleScreen, so that the message panel is still up and its
    // buttons are counted with those of the title screen.
    OpenMenu();
    auto expectUnique = [](const char* screen) {
        std::set<std::string> names;
        for (const engine::Button* button : GameObject::FindObjectsOfType<engine::Button>()) {
            // insert reports false in its second value when the name is already in the set, which
            // marks the duplicate.
            EXPECT_TRUE(names.insert(button->gameObject().name()).second)
                << button->gameObject().name() << " twice on " << screen;
        }
    };
    expectUnique("the title screen");
    Tap("MessageCloseButton");
    Tap("SettingsButton");
    expectUnique("the settings");
    Tap("SettingsCloseButton");
    Tap("LevelSelectButton");
    expectUnique("the level select");
    Tap("ArsenalButton");
    // Opens the confirmation over the arsenal, so its Yes and No buttons are compared with the
    // names below it too.
    Tap("SkillButton0");
    expectUnique("the arsenal");
}

}  // namespace
