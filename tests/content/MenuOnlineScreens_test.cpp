// The main menu's achievements screen and update prompt as a player meets them: the screen lists
// every milestone with its state on the game service, and a newer published version opens the
// prompt, whose update button leads to the store page.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "content/menu/MenuData.h"
#include "content/scenes/BuildList.h"
#include "content/shell/BuildSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "game/online/AchievementsList.h"
#include "game/online/FirebaseManager.h"
#include "game/online/GPGSIds.h"
#include "game/online/PlayGamesManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/online/ExtrasServiceDoubles.h"
#include "tests/game/online/OnlineFakes.h"

namespace {

using engine::GameObject;

// Runs the real menu scene on top of fake online services. Each test sets the answers of the
// fakes, and the screens show what the game makes of them.
class MenuOnlineTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LevelDataStorage::Instance.Reset();
        // The manager and its platform are static, so one left by an earlier test would be met
        // again by this menu.
        PlayGamesManager::Instance = nullptr;
        PlayGamesManager::platform.reset();
        engine::Application::Reset();
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        // Needs the engine made by the base SetUp, and comes before any scene is loaded so that
        // the menu's objects find the fakes when they start.
        doubles.Provide(*engine);
    }
    void TearDown() override {
        GameTest::TearDown();
        PlayGamesManager::platform.reset();
        engine::Application::Reset();
    }

    // Loads the menu and closes the message panel if it is up, so that the tests' taps reach the
    // title screen. Answers needed during start-up must be set before this call.
    void OpenTitleScreen() {
        ASSERT_TRUE(engine->LoadSceneNow(content::kMainMenuScene));
        Frame();
        if (GameObject::Find("MessageArea")) Tap("MessageCloseButton");
    }

    void Tap(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name << " is not on the screen";
        engine::InputFeed::Current().Tap(object->GetComponent<engine::RectTransform>()->screenRect().center());
        Frame(3);
    }

    static std::string TextOf(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<engine::Text>()->text : "<" + name + " not shown>";
    }

    // Shared by all tests here; they change its members to decide what the services answer.
    onlinetest::Doubles doubles;
};

TEST_F(MenuOnlineTest, TheAchievementsScreenShowsEachMilestonesState) {
    OpenTitleScreen();
    // The ids are the game's own (read by the bridge's first placing), so they are known only now.
    doubles.games->states = {{GPGSIds::achievement_kill_zombie, 100.0, true},
                             {GPGSIds::achievement_complete_level_2, 40.0, false}};
    Tap("AchievementsButton");
    ASSERT_NE(GameObject::Find("AchievementsPanel"), nullptr);
    EXPECT_EQ(TextOf("SignInLine"), "Signed in to the game service");
    // The rows show the three outcomes: a finished state reads Unlocked, an unfinished one at 40.0
    // reads 40 %, and a milestone for which the service has no state reads Locked.
    EXPECT_EQ(TextOf("Achievement0"), "First zombie down: Unlocked");
    EXPECT_EQ(TextOf("Achievement2"), "Win level 2: 40 %");
    EXPECT_EQ(TextOf("Achievement24"), "Buy a turret skill: Locked");
    Tap("AchievementsBackButton");
    EXPECT_EQ(GameObject::Find("AchievementsPanel"), nullptr);
}

TEST_F(MenuOnlineTest, TheGameServicesAchievementsScreenIsTheMenus) {
    OpenTitleScreen();
    // Both requests arrive through the same signal, so the menu has to look at which screen is
    // asked for. The leaderboard goes first, while no panel is open that could hide a wrong
    // reaction.
    doubles.games->screenRequested().Raise(services::GameServiceScreen::Leaderboards);
    Frame();
    EXPECT_EQ(GameObject::Find("AchievementsPanel"), nullptr) << "the leaderboard is not this screen";
    doubles.games->screenRequested().Raise(services::GameServiceScreen::Achievements);
    Frame();
    EXPECT_NE(GameObject::Find("AchievementsPanel"), nullptr);
}

TEST_F(MenuOnlineTest, SignedOutTheScreenSaysSo) {
    // Set before the menu opens, because the sign-in is tried without any tap: the first test
    // reads as signed in although it never asks for it.
    doubles.games->authenticateSucceeds = false;
    OpenTitleScreen();
    Tap("AchievementsButton");
    EXPECT_EQ(TextOf("SignInLine"), "Not signed in to the game service");
}

TEST_F(MenuOnlineTest, ANewerVersionOpensThePromptAndItsButtonTheStore) {
    // Set before the menu loads so that the fetch finds it. The number is there to be newer than
    // the game's own version.
    doubles.remoteConfig->settings["UpdateStr"] = "99.5";
    OpenTitleScreen();
    EXPECT_EQ(GameObject::Find("UpdatePrompt"), nullptr) << "not before the fetch";
    // The fetched settings arrive only after some time has run, which is why the prompt is absent
    // just before this and present just after.
    engine->RunFor(1.0);
    ASSERT_NE(GameObject::Find("UpdatePrompt"), nullptr);
    EXPECT_EQ(TextOf("NewVersionText"), "99.5");
    // Opening the store leaves the prompt up, so the later button can still be tapped to close it.
    Tap("UpdateButton");
    EXPECT_EQ(engine::Application::lastOpenedURL(), content::LoadMenuData().storeLink);
    Tap("UpdateLaterButton");
    EXPECT_EQ(GameObject::Find("UpdatePrompt"), nullptr);
}

TEST_F(MenuOnlineTest, TheDeveloperKeyOpensTheSignInTestWhichSignsInThroughTheManager) {
    services::OnlineServices& online = engine->Service<services::OnlineServices>();
    // These two replace services set by the fixture, and do so before the menu loads, so that the
    // manager starts with them.
    online.database = std::make_shared<onlinetest::MemoryDatabase>();
    online.dependency = std::make_shared<onlinetest::FakeDependency>();
    OpenTitleScreen();
    Frame(10);  // the manager's start-up, whose silent sign-in finds no account
    // Given only after start-up, so the user checked below must come from the panel's sign-in and
    // not from the silent one.
    doubles.auth->credentialUser = std::make_shared<services::AuthUser>(services::AuthUser{"uid-3", "Grace Hopper", ""});
    // Press and release fall in separate frames, so each call is one full key press. The second
    // call is therefore a new press, and it closes the panel.
    auto pressI = [this] {
        engine::InputFeed::Current().KeyDown(engine::KeyCode::I);
        Frame();
        engine::InputFeed::Current().KeyUp(engine::KeyCode::I);
        Frame();
    };
    pressI();
    ASSERT_NE(GameObject::Find("SignInTestPanel"), nullptr);
    Tap("SignInTestSignIn");
    Frame(3);  // the credential sign-in answers a frame after the account's
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Sign In Successful."), 1);
    ASSERT_NE(FirebaseManager::Instance.Get(), nullptr);
    ASSERT_NE(FirebaseManager::Instance->user, nullptr);
    EXPECT_EQ(FirebaseManager::Instance->user->userId, "uid-3") << "the manager's user is the panel's";
    // An empty text also proves that the line is on the screen, since TextOf returns a placeholder
    // for a missing object.
    EXPECT_EQ(TextOf("SignInTestInfo"), "") << "the manager, listening first, took the sign-in";
    pressI();
    EXPECT_EQ(GameObject::Find("SignInTestPanel"), nullptr);
}

// One settings text with the store expected from it, and whether reading it must log an error.
struct StoreFileCase {
    const char* name;
    const char* text;
    AdMobType store;
    bool reported;
};

void PrintTo(const StoreFileCase& c, std::ostream* out) { *out << c.name; }

class BuildSettingsTest : public gametest::GameTest, public ::testing::WithParamInterface<StoreFileCase> {};

TEST_P(BuildSettingsTest, TheStoreComesFromTheFile) {
    const StoreFileCase& c = GetParam();
    // The file name is only a label for the parser, which reads the text given to it. The next
    // check looks for that label in the error log.
    EXPECT_EQ(content::ParseBuildSettings(c.text, "build.json").store, c.store);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "build.json"), c.reported);
}

// A missing store is a valid file and falls back to Google Play silently. An unknown name, a
// damaged file and a number fall back to the same store but are reported.
INSTANTIATE_TEST_SUITE_P(
    Files, BuildSettingsTest,
    ::testing::Values(StoreFileCase{"GalaxyIsRead", R"({"store": "GalaxyStore"})", AdMobType::GalaxyStore, false},
                      StoreFileCase{"NoStoreIsGooglePlay", "{}", AdMobType::GooglePlayStore, false},
                      StoreFileCase{"UnknownStoreIsReported", R"({"store": "Shop"})", AdMobType::GooglePlayStore, true},
                      StoreFileCase{"DamagedFileIsReported", R"({"store": )", AdMobType::GooglePlayStore, true},
                      StoreFileCase{"NumberIsReported", R"({"store": 2})", AdMobType::GooglePlayStore, true}),
    [](const auto& info) { return std::string(info.param.name); });

// RowText is static and works from its arguments alone, so neither a scene nor a fixture is
// needed.
TEST(AchievementRow, TellsUnlockedInProgressAndLocked) {
    const services::AchievementState unlocked{"a", 100.0, true};
    const services::AchievementState partway{"b", 62.5, false};
    const services::AchievementState untouched{"c", 0.0, false};
    EXPECT_EQ(AchievementsList::RowText(ArchievementType::CompleteLevel7, &unlocked), "Win level 7: Unlocked");
    // The row shows whole percents: 62.5 reads as 62, not 63.
    EXPECT_EQ(AchievementsList::RowText(ArchievementType::CompleteLevel7, &partway), "Win level 7: 62 %");
    EXPECT_EQ(AchievementsList::RowText(ArchievementType::CompleteLevel7, &untouched), "Win level 7: Locked");
    // A null state means that the service reported nothing for this milestone, and it reads the
    // same as no progress.
    EXPECT_EQ(AchievementsList::RowText(ArchievementType::CompleteLevel7, nullptr), "Win level 7: Locked");
}

}  // namespace
