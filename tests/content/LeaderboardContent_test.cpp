// The leaderboards in the main menu as a player meets them: the title screen's button opens three
// tables of ten rows, the close button hides them, and the button takes no tap while the message
// panel covers it.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "game/online/FirebaseManager.h"
#include "game/online/LeaderBoardManager.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::GameObject;

class LeaderboardContentTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LevelDataStorage::Instance.Reset();
        FirebaseManager::Instance = nullptr;
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        ASSERT_TRUE(engine->LoadSceneNow(content::kMainMenuScene));
        Frame();
    }
    void TearDown() override {
        FirebaseManager::Instance = nullptr;
        GameTest::TearDown();
    }

    // Taps the middle of the shown object of that name, as a player's finger would.
    void Tap(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        engine::InputFeed::Current().Tap(object->GetComponent<engine::RectTransform>()->screenRect().center());
        Frame(3);
    }

    static bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
};

TEST_F(LeaderboardContentTest, TheButtonOpensThreeTablesOfTenRowsAndCloseHidesThem) {
    if (Shown("MessageArea")) Tap("MessageCloseButton");
    ASSERT_FALSE(Shown("LeaderboardPanel"));
    Tap("LeaderboardButton");
    ASSERT_TRUE(Shown("LeaderboardPanel"));
    auto* screen = GameObject::FindObjectOfType<LeaderBoardManager>();
    ASSERT_NE(screen, nullptr);
    for (const auto* rows : {&screen->scores, &screen->scores_Survival_2, &screen->scores_Survival_3}) {
        ASSERT_EQ(rows->size(), 10u);
        for (const auto& row : *rows) ASSERT_GE(row->transform().childCount(), 3u);
    }
    EXPECT_EQ((*screen->scores[3]).transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text, "4");
    Tap("LeaderboardCloseButton");
    EXPECT_FALSE(Shown("LeaderboardPanel"));
}

TEST_F(LeaderboardContentTest, TheMessagePanelCoversTheButton) {
    ASSERT_TRUE(Shown("MessageArea"));
    Tap("LeaderboardButton");
    EXPECT_FALSE(Shown("LeaderboardPanel"));
}

}  // namespace
