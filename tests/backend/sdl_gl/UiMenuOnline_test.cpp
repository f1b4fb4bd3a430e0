// The main menu's achievements screen and update prompt as the painter draws them at 1280 x 720:
// the rows and the new version read on their frames. The frames are also written as pictures
// (ui-achievements.png, ui-update-prompt.png, ui-leaderboard.png in the test's temporary folder)
// for a person. A long name on the leaderboard stays inside its column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "game/online/AchievementsList.h"
#include "game/online/GPGSIds.h"
#include "game/online/LeaderBoardManager.h"
#include "game/online/PlayGamesManager.h"
#include "game/session/UpdateManager.h"
#include "tests/backend/sdl_gl/UiPainterFixture.h"
#include "tests/game/online/ExtrasServiceDoubles.h"

namespace {

// Pixels of a screen rectangle that are lit: a label's strokes on the dark frame.
int LitPixelsInRect(const uipaint::Snapshot& frame, const engine::Rect& area) {
    int lit = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
            const auto p = frame.At(x, y);
            lit += p.r + p.g + p.b > 450 ? 1 : 0;
        }
    return lit;
}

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

    // Pixels of a named label's rectangle that are lit (its strokes on the dark frame).
    static int LitPixelsIn(const uipaint::Snapshot& frame, const std::string& name) {
        const GameObject* object = GameObject::Find(name);
        return object ? LitPixelsInRect(frame, object->GetComponent<engine::RectTransform>()->screenRect()) : -1;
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

// Lit pixels of a label's own rectangle.
int LitPixelsOf(const uipaint::Snapshot& frame, const engine::Text& label) {
    return LitPixelsInRect(frame, label.rectTransform().screenRect());
}

// The lowest and highest lit pixel rows within a label's columns, looking `margin` pixels beyond
// its rectangle above and below.
std::pair<int, int> InkRows(const uipaint::Snapshot& frame, const engine::Text& label, int margin) {
    const engine::Rect area = label.rectTransform().screenRect();
    int low = 1 << 30, high = -1;
    for (int y = static_cast<int>(area.yMin()) - margin; y < static_cast<int>(area.yMax()) + margin; ++y)
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
            const auto p = frame.At(x, y);
            if (p.r + p.g + p.b > 450) low = std::min(low, y), high = std::max(high, y);
        }
    return {low, high};
}

// The texts of a leaderboard row: rank, name, round.
std::vector<engine::Text*> RowTexts(GameObject& row) {
    std::vector<engine::Text*> texts;
    for (engine::Transform* child : row.transform().children()) texts.push_back(child->gameObject().GetComponent<engine::Text>());
    return texts;
}

TEST_F(UiMenuOnlineTest, ALongLeaderboardNameStaysInItsColumn) {
    UITEST_OPEN(1280, 720);
    OpenMenu();
    const auto managers = GameObject::FindObjectsOfType<LeaderBoardManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    LeaderBoardManager& board = *managers.front();
    board.leaderBoardContent->transform().parent()->gameObject().SetActive(true);
    engine->RunFrames(2);
    const std::vector<engine::Text*> row = RowTexts(*board.scores.at(0).Get());
    ASSERT_EQ(row.size(), 3u);
    row[1]->text = "Ada";
    row[2]->text = "12";
    engine->RunFrames(1);
    const int roundAlone = LitPixelsOf(Snap(), *row[2]);

    row[1]->text = "Maximilian Alexander the Unstoppable Zombie Slayer";
    engine::GameObject& other = board.scores_Survival_2.at(0).Get()->transform().children()[1]->gameObject();
    other.GetComponent<engine::Text>()->text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    engine->RunFrames(1);
    const uipaint::Snapshot frame = Snap();
    WritePng(frame, testing::TempDir() + "ui-leaderboard.png");
    EXPECT_GT(LitPixelsOf(frame, *row[1]), 30) << "the name shows";
    EXPECT_EQ(LitPixelsOf(frame, *row[2]), roundAlone) << "nothing of the name reaches the round";
    // One line, as high as the round's digits, nothing above or below the row.
    const auto [nameLow, nameHigh] = InkRows(frame, *row[1], 12);
    const auto [roundLow, roundHigh] = InkRows(frame, *row[2], 0);
    EXPECT_GE(nameLow, roundLow - 2) << "the name keeps to one line";
    EXPECT_LE(nameHigh, roundHigh + 5) << "the name keeps to one line (room for descenders)";
}

}  // namespace
