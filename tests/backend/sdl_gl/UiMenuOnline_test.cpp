// The main menu's achievements screen and update prompt as the painter draws them at 1280 x 720:
// the rows and the new version read on their frames. The frames are also written as pictures
// (ui-achievements.png, ui-update-prompt.png in the test's temporary folder) for a person.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "game/online/AchievementsList.h"
#include "game/online/GPGSIds.h"
#include "game/online/PlayGamesManager.h"
#include "game/session/UpdateManager.h"
#include "tests/backend/sdl_gl/UiPainterFixture.h"
#include "tests/game/online/ExtrasServiceDoubles.h"

namespace {

using engine::GameObject;

class UiMenuOnlineTest : public uipaint::UiPainterTest {
protected:
    void SetUp() override {
        UiPainterTest::SetUp();
        UpdateManagerLibrary::UpdateManager::OnUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnFixedUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnLateUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
        LevelDataStorage::Instance.Reset();
        PlayGamesManager::Instance = nullptr;
        PlayGamesManager::platform.reset();
        engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
        engine::PlayerPrefs::SetInt("SetOneTimeOptionsData", 1);
        doubles.Provide(*engine);
    }
    void TearDown() override {
        UiPainterTest::TearDown();
        PlayGamesManager::platform.reset();
        engine::PlayerPrefs::Reset();
    }

    void OpenMenu() {
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        ASSERT_TRUE(engine->LoadSceneNow(content::kMainMenuScene));
        engine->RunFor(1.5);
        if (GameObject* message = GameObject::Find("MessageArea")) message->SetActive(false);
    }

    // Pixels of a label's rectangle that are lit (its strokes on the dark frame).
    static int LitPixelsIn(const uipaint::Snapshot& frame, const std::string& name) {
        const GameObject* object = GameObject::Find(name);
        if (!object) return -1;
        const engine::Rect area = object->GetComponent<engine::RectTransform>()->screenRect();
        int lit = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                const auto p = frame.At(x, y);
                lit += p.r + p.g + p.b > 450 ? 1 : 0;
            }
        return lit;
    }

    onlinetest::Doubles doubles;
};

TEST_F(UiMenuOnlineTest, TheAchievementsScreenReads) {
    UITEST_OPEN(1280, 720);
    OpenMenu();
    doubles.games->states = {{GPGSIds::achievement_kill_zombie, 100.0, true},
                             {GPGSIds::achievement_complete_level_2, 40.0, false}};
    const auto lists = GameObject::FindObjectsOfType<AchievementsList>(true);
    ASSERT_EQ(lists.size(), 1u);
    lists.front()->gameObject().SetActive(true);
    engine->RunFrames(2);
    const uipaint::Snapshot frame = Snap();
    WritePng(frame, testing::TempDir() + "ui-achievements.png");
    for (const char* row : {"Achievement0", "Achievement12", "Achievement13", "Achievement24", "SignInLine"})
        EXPECT_GT(LitPixelsIn(frame, row), 30) << row << " reads";
}

TEST_F(UiMenuOnlineTest, TheUpdatePromptShowsTheNewVersion) {
    UITEST_OPEN(1280, 720);
    doubles.remoteConfig->settings["UpdateStr"] = "1.3";
    OpenMenu();
    ASSERT_NE(GameObject::Find("UpdatePrompt"), nullptr);
    const uipaint::Snapshot frame = Snap();
    WritePng(frame, testing::TempDir() + "ui-update-prompt.png");
    EXPECT_GT(LitPixelsIn(frame, "NewVersionText"), 30);
    EXPECT_GT(LitPixelsIn(frame, "Heading"), 30);
}

}  // namespace
