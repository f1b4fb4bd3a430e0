// The main menu's title screen: the message panel once per version, the first-run options, and
// what its buttons do to the store, the scene and the application.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/shell/LoadAnimControl.h"
#include "game/shell/MainMenu.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::PlayerPrefs;

// The version is part of the key, so each version keeps its own "already shown" mark and a new one
// starts without it.
std::string MessageKey() { return "messageArea" + std::string(engine::Application::version()); }

class MainMenuTest : public gametest::GameTest {
protected:
    // The base goes first because the scene load below needs its engine. Application state is
    // static and would otherwise carry an opened link or a quit request from one test into the
    // next.
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::Reset();
        std::map<int, engine::SceneDefinition> list;
        // Both scenes are empty: each test builds its own menu, and only the build index matters
        // for the Play tests.
        list[1] = {"MainMenu", [] {}};
        list[2] = {"_scene_Operation", [] {}};
        engine::SceneManager::SetBuildList(std::move(list));
        ASSERT_TRUE(engine->LoadSceneNow(1));
    }
    void TearDown() override {
        engine::Application::Reset();
        GameTest::TearDown();
    }

    // The menu with its message panel and version line, started.
    MainMenu* OpenMenu() {
        // May be called several times in a test. Every call adds a new menu to the same scene and
        // stands for another start of the game, since what the menus share is the stored
        // preferences.
        engine::GameObject* root = engine::GameObject::Create("Menu");
        auto* menu = root->AddComponent<MainMenu>();
        menu->messageArea = engine::GameObject::Create("MessageArea", &root->transform());
        menu->versionText = engine::GameObject::Create("Version", &root->transform())->AddComponent<engine::Text>();
        // The panel and text are assigned before this frame because the menu's start uses them: it
        // decides whether the panel shows and fills in the version line.
        Frame();
        return menu;
    }
};

TEST_F(MainMenuTest, TheMessagePanelShowsOncePerVersionAndAgainAfterAReset) {
    EXPECT_TRUE(OpenMenu()->messageArea->activeSelf()) << "first start of this version";
    EXPECT_EQ(PlayerPrefs::GetInt(MessageKey(), 0), 1);
    MainMenu* again = OpenMenu();
    EXPECT_FALSE(again->messageArea->activeSelf()) << "second start";
    // Deleting the store takes the version's mark with it, so the third menu behaves like the
    // first.
    again->ResetALL();
    EXPECT_TRUE(OpenMenu()->messageArea->activeSelf()) << "first start after a reset";
}

TEST_F(MainMenuTest, AnotherVersionsMessageDoesNotHideThisOne) {
    // A mark under a different version's key must not count for the running version.
    PlayerPrefs::SetInt("messageArea0.0.0-older", 1);
    EXPECT_TRUE(OpenMenu()->messageArea->activeSelf());
}

TEST_F(MainMenuTest, TheVersionLineShowsTheApplicationsVersion) {
    EXPECT_EQ(OpenMenu()->versionText->text, std::string(engine::Application::version()));
}

TEST_F(MainMenuTest, AFirstRunTurnsDamageNumbersOnAndTheVolumeUp) {
    // Starts away from the expected 1.0, so the check on the listener passes only if the menu
    // really raised the volume.
    engine::AudioListener::SetVolume(0.3f);
    OpenMenu();
    // The fallback of 0 is the opposite of the expected 1, so a key that was never written fails
    // the check.
    EXPECT_EQ(PlayerPrefs::GetInt("DamageText", 0), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AudioLevel", 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("SetOneTimeOptionsData", 0), 1);
}

TEST_F(MainMenuTest, TheFirstRunOptionsLeaveAPlayersChoicesAlone) {
    // With this marker present the start must skip the first-run options. The values below all
    // differ from what those options would write: damage numbers off and a volume of 0.2.
    PlayerPrefs::SetInt("SetOneTimeOptionsData", 1);
    PlayerPrefs::SetInt("DamageText", 0);
    PlayerPrefs::SetFloat("AudioLevel", 0.2f);
    engine::AudioListener::SetVolume(0.2f);
    OpenMenu();
    // The fallback is 1 here, so a deleted key would show up as a failure.
    EXPECT_EQ(PlayerPrefs::GetInt("DamageText", 1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AudioLevel", 0.0f), 0.2f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.2f);
}

TEST_F(MainMenuTest, TheResetDeletesEveryKey) {
    MainMenu* menu = OpenMenu();
    // The menu's start does not write these two as far as the test relies on it; they stand for
    // progress and profile data beside the option keys the start has stored.
    PlayerPrefs::SetInt("CoreXP", 7);
    PlayerPrefs::SetString("PlayerNickName", "Ana");
    menu->ResetALL();
    for (const char* key : {"CoreXP", "PlayerNickName", "SetOneTimeOptionsData", "DamageText", "AudioLevel"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    // Checked apart from the list because its name is built at run time from the version.
    EXPECT_FALSE(PlayerPrefs::HasKey(MessageKey()));
}

TEST_F(MainMenuTest, TheUnlockOpensLevelTwoAndTwentySurvivalMaps) {
    OpenMenu()->UnlockALLlevel();
    EXPECT_EQ(PlayerPrefs::GetInt("levelReached", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("levelReachedSurvival", 0), 20);
}

TEST_F(MainMenuTest, TheStoreButtonOpensTheLinkWhenThereIsOne) {
    MainMenu* menu = OpenMenu();
    // The call without a link has to come first: after the second one the last opened address
    // would still be remembered.
    menu->GoStore();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "") << "no link set";
    menu->storeLink = "https://example.com/core-defense";
    menu->GoStore();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://example.com/core-defense");
}

TEST_F(MainMenuTest, QuitSaysSoAndAsksTheApplicationToQuit) {
    OpenMenu()->Quit();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Exitting..."));
    // In the tests a quit is only recorded as a request, which is why the process goes on and can
    // read it.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MainMenuTest, ShowMessageOpensThePanel) {
    MainMenu* menu = OpenMenu();
    // A first start already shows the panel, so it is hidden to let the next call make a visible
    // difference.
    menu->messageArea->SetActive(false);
    menu->ShowMessage();
    EXPECT_TRUE(menu->messageArea->activeSelf());
}

TEST_F(MainMenuTest, PlayWithoutALoadingScreenLoadsTheSceneAtOnce) {
    MainMenu* menu = OpenMenu();
    menu->levelToLoad = 2;
    // No loading screen is assigned, so there is no fade to wait for and two frames suffice.
    menu->Play();
    Frame(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(MainMenuTest, PlayGoesThroughTheLoadingScreen) {
    MainMenu* menu = OpenMenu();
    auto* cover = engine::GameObject::Create("LoadingCover")->AddComponent<LoadAnimControl>();
    menu->loadAnimControl = cover;
    menu->levelToLoad = 2;
    // Lets the loading screen start before Play hands it the scene.
    Frame();
    menu->Play();
    EXPECT_EQ(cover->goScene, 2);
    Frame(2);
    EXPECT_TRUE(cover->leaving());
    // Two frames are far short of the 30-frame fade, so the old scene must still be active.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1) << "the cover fades in first";
    // Two seconds of frames, enough for the fade and the load. The cover belongs to the old scene
    // and is not touched after this.
    Frame(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
}

}  // namespace
