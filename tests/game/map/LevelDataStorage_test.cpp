// The level selection holder: the selection made in the menu outlives scene changes, and a menu
// loaded again does not take it away.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/map/LevelDataStorage.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr int kMenuScene = 1;
constexpr int kOperationScene = 2;

class LevelDataStorageTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LevelDataStorage::Instance.Reset();
        std::map<int, engine::SceneDefinition> list;
        // The recipe runs at each load of the menu and makes a new holder each time, which gives
        // the second load a rival to the registered one.
        list[kMenuScene] = {"MainMenu",
                            [] { engine::GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>(); }};
        list[kOperationScene] = {"_scene_Operation", [] {}};
        engine::SceneManager::SetBuildList(std::move(list));
    }
};

TEST_F(LevelDataStorageTest, SelectionSurvivesTheGameSceneAndAMenuLoadedAgain) {
    ASSERT_TRUE(engine->LoadSceneNow(kMenuScene));
    LevelDataStorage* registered = LevelDataStorage::Instance.Get();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->GetLevel(), 1);
    // Differs from the 1 a new holder starts with, so a selection read from the second menu's
    // holder would show up below.
    registered->SetLevel(7);

    ASSERT_TRUE(engine->LoadSceneNow(kOperationScene));
    EXPECT_EQ(LevelDataStorage::Instance.Get(), registered);
    EXPECT_EQ(LevelDataStorage::Instance->SelectedLevel, 7);

    ASSERT_TRUE(engine->LoadSceneNow(kMenuScene));
    Frame();
    EXPECT_EQ(LevelDataStorage::Instance.Get(), registered);
    EXPECT_EQ(LevelDataStorage::Instance->GetLevel(), 7);
    // One holder is kept from the first menu and one was made by the second load. Finding a holder
    // by type could return either, so the selection has to be read through Instance.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<LevelDataStorage>().size(), 2u)
        << "the menu's own holder stays, unregistered";
}

}  // namespace
