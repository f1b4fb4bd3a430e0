// The campaign scene as the content builds it: a level's map with the markers the intro flight
// looks for, and the way back to the menu for a level the campaign does not have.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Layers.h"
#include "content/map/CampaignLevels.h"
#include "content/map/LevelFile.h"
#include "content/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/building/Node.h"
#include "game/map/LevelDataProvider.h"
#include "game/map/LevelDataStorage.h"
#include "game/session/WinLevel.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;

// These tests build a campaign level or load the whole campaign scene, run frames, then look
// objects up by tag, name or type to see what the content produced. The fixture clears the static
// LevelDataProvider and LevelDataStorage instances before each test, since the chosen level
// travels through them from the test to the scene. The map test parses its own small level text
// and needs no scene. The other two set the build list, put a LevelDataStorage on a holder object,
// choose a level number and only then load the scene, which reads that number.
class OperationSceneTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        content::RegisterLayers();
        LevelDataProvider::Instance.Reset();
        LevelDataStorage::Instance.Reset();
    }
    void TearDown() override {
        // The storage reference is dropped before the base fixture tears down, the reverse of the
        // order in SetUp.
        LevelDataStorage::Instance.Reset();
        SessionTest::TearDown();
    }
};

// A level small enough to check by hand. Two tour points should give exactly two numbered camera
// markers. The enemy nodes differ from the spawn points, so a marker shows which list it came
// from. One block node has no turn and the other turns 90 degrees. The bonus range of 5 is the
// value by which the test later recognises the bonus pad.
constexpr const char* kTwoRoads = R"({
  "levelId": 3, "levelName": "Level 3", "startMoney": 300, "turretLimit": 3,
  "map": {
    "name": "Level_03", "roads": [[[0,0,30],[0,0,-30]], [[20,0,30],[20,0,0],[0,0,0]]],
    "spawnPoints": [[0,0,30],[20,0,30]], "core": [0,0,-30], "buildNodes": [[4,0,10]],
    "bonusNodes": [{"at": [-4,0,0], "range": 5}], "enemyNodes": [[0,0,25],[20,0,25],[10,0,0]],
    "blockNodes": [{"at": [0,0,10]}, {"at": [10,0,0], "turn": 90}]
  },
  "camera": {"start": [0,-20], "tour": [[0,20],[20,20]], "end": [0,-10], "panX": [-10,25], "panZ": [-25,25]},
  "waves": [{"zombies": ["NormalZombie"], "count": 4}]
})";

// Tries the tag first and falls back to the object's name. A marker that is not found gives -999
// on all three axes, so the comparison fails with a readable value instead of following a null
// pointer.
engine::Vector3 PositionOf(const std::string& tagOrName) {
    GameObject* found = GameObject::FindWithTag(tagOrName);
    if (!found) found = GameObject::Find(tagOrName);
    return found ? found->transform().position() : engine::Vector3{-999.0f};
}

TEST_F(OperationSceneTest, ALevelMapCarriesTheMarkersOfItsIntroFlight) {
    const auto file = content::ParseLevelFile(kTwoRoads, "level_03.json");
    ASSERT_TRUE(file);
    GameObject* root = GameObject::Create("Level_03");
    content::PlaceLevelMap(*file, root->transform());
    Frame();

    // The expected camera points come from the same helper with the pairs of the level text, so
    // these lines check which pair each marker gets, not the camera formula itself.
    EXPECT_EQ(PositionOf("CameraFirstPosition"), content::CameraPositionLookingAt({0, -20}));
    EXPECT_EQ(PositionOf("CameraMovePosition1"), content::CameraPositionLookingAt({0, 20}));
    EXPECT_EQ(PositionOf("CameraMovePosition2"), content::CameraPositionLookingAt({20, 20}));
    // Tour markers are numbered from 1, and with two tour points the numbering has to stop at 2.
    EXPECT_EQ(GameObject::FindWithTag("CameraMovePosition3"), nullptr);
    EXPECT_EQ(PositionOf("CameraLastPosition"), content::CameraPositionLookingAt({0, -10}));
    // The intro's zombie markers are the map's own list when it has one.
    EXPECT_EQ(PositionOf("EnemyNode1"), (engine::Vector3{0, 0, 25}));
    // The level has only two spawn points, so a third enemy marker can come only from the
    // enemyNodes list.
    EXPECT_EQ(PositionOf("EnemyNode3"), (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(PositionOf("BlockNode1"), (engine::Vector3{0, 0, 10}));
    // Turning the right vector (1, 0, 0) a quarter about Y gives (0, 0, 1) or (0, 0, -1). The
    // check takes the absolute value, so either direction of turn passes.
    const engine::Vector3 across = GameObject::FindWithTag("BlockNode2")->transform().rotation() * engine::vec3::right;
    EXPECT_NEAR(std::abs(across.z), 1.0f, 1e-4f) << "turned a quarter, the wall lies across a road along X";
    EXPECT_NE(GameObject::FindWithTag("Core"), nullptr);
    int bonusPads = 0;
    // The plain build node also has a Node component, so pads are told apart by their range.
    // Comparing floats exactly works here because 5 has an exact float form.
    for (Node* node : GameObject::FindObjectsOfType<Node>()) bonusPads += node->NodeBonusRange == 5.0f ? 1 : 0;
    EXPECT_EQ(bonusPads, 1);
    EXPECT_EQ(&GameObject::FindWithTag("Core")->transform().parent()->gameObject(), root) << "the map is one object tree";
}

TEST_F(OperationSceneTest, TheVictoryPanelKnowsTheLevelToUnlockAndTheLastLevel) {
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    // SetLevel on the next line goes through the static instance, so the component has to exist
    // first. The level is also set before the scene loads.
    GameObject::Create("Holder")->AddComponent<LevelDataStorage>();
    LevelDataStorage::Instance->SetLevel(4);
    ASSERT_TRUE(engine->LoadSceneNow(content::kOperationScene));
    // The provider reports 0 until it has taken over the chosen level. The loop ends as soon as
    // that happens and gives up after 60 frames, when the assertion below fails.
    for (int i = 0; i < 60 && LevelDataProvider::Instance->getLevel == 0; ++i) Frame();
    ASSERT_EQ(LevelDataProvider::Instance->getLevel, 4);
    WinLevel* panel = GameObject::FindObjectOfType<WinLevel>(true);
    ASSERT_NE(panel, nullptr);
    // Level 4 was chosen, so winning it unlocks 4 + 1 = 5.
    EXPECT_EQ(panel->levelToUnlock, 5);
    EXPECT_EQ(panel->maxLevel, 20) << "else its next level would end the campaign";
}

TEST_F(OperationSceneTest, ALevelTheCampaignDoesNotHaveSendsThePlayerToTheMenu) {
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    GameObject::Create("Holder")->AddComponent<LevelDataStorage>();
    // One past the campaign's last level, which the test above expects to be 20.
    LevelDataStorage::Instance->SetLevel(21);
    ASSERT_TRUE(engine->LoadSceneNow(content::kOperationScene));
    // Half a second before the catalogue looks, a second of fade-in, then the menu loads.
    for (int i = 0; i < 90 && engine::SceneManager::GetActiveScene().buildIndex != content::kMainMenuScene; ++i) Frame();
    // The wait above ends either at the menu or after 90 frames, so a scene change that never
    // comes shows up as a wrong build index below, not as a hang.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelData is empty."));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, content::kMainMenuScene);
}

}  // namespace
