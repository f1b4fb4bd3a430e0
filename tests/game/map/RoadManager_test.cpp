// The road blocks: the wall pool, which walls SetBlock puts up, and the walls each campaign level's
// table moves at its waves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/hud/Notification.h"
#include "game/map/LevelDataStorage.h"
#include "game/map/RoadManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using Walls = std::array<bool, 4>;

// Static because the road manager is given only the template's address, which has to stay valid
// after this function returns.
const engine::Template& TestWall() {
    static const engine::Template wall("Wall", [](GameObject&) {});
    return wall;
}

const engine::Template& TestBuildEffect() {
    static const engine::Template effect("WallDust", [](GameObject&) {});
    return effect;
}

class RoadManagerTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Without this, a manager registered by an earlier test could make the first one of this
        // test count as a second and remove itself.
        RoadManager::instance.Reset();
        LevelDataStorage::Instance.Reset();
    }
    // The holder of the campaign level the player selected, as the menu leaves it.
    static void SelectLevel(int level) {
        GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>()->SetLevel(level);
    }

    // A road manager with `locations` block locations 10 apart along x, each turned a little more.
    RoadManager* MakeRoadManager(int locations) {
        GameObject* holder = GameObject::Create("RoadManager");
        // The holder stays inactive while its fields are filled and is switched on at the end,
        // since the wall pool is built on activation, from the prefab, the wall parent and the
        // block locations set here.
        holder->SetActive(false);
        auto* roads = holder->AddComponent<RoadManager>();
        roads->otoWallPrefab = &TestWall();
        roads->buildEffect = &TestBuildEffect();
        roads->otoWallLocation = &GameObject::Create("Walls")->transform();
        for (int i = 0; i < locations; ++i) {
            GameObject* marker = GameObject::Create("BlockNode" + std::to_string(i + 1));
            // Location 0 stands at x = 0 without a turn and location 3 at x = 30 turned by 90
            // degrees, so a wall put on the wrong marker differs in both place and turn.
            marker->transform().SetPositionAndRotation({10.0f * static_cast<float>(i), 0.0f, 5.0f},
                                                       engine::Euler(0.0f, 30.0f * static_cast<float>(i), 0.0f));
            roads->Nodes.emplace_back(&marker->transform());
        }
        holder->SetActive(true);
        return roads;
    }

    // Which block locations have an active wall standing on them, with the location's turn.
    static Walls Standing(const RoadManager& roads) {
        // Compares places rather than pool indices, so it does not matter which wall of the pool
        // was used. Locations that do not exist stay false, and those after the fourth are
        // ignored.
        Walls standing{};
        for (std::size_t i = 0; i < roads.Nodes.size() && i < standing.size(); ++i) {
            const engine::Transform& at = *roads.Nodes[i];
            for (const auto& wall : roads.blockBox) {
                if (!wall || !wall->activeSelf()) continue;
                const engine::Transform& w = wall->transform();
                // The turn is compared by the absolute dot product because a quaternion and its
                // negative are the same rotation. Neighbouring locations, 30 degrees apart, give
                // the cosine of 15 degrees, about 0.966, which is below the limit.
                if (glm::distance(w.position(), at.position()) < 1e-4f &&
                    std::abs(glm::dot(w.rotation(), at.rotation())) > 0.9999f)
                    standing[i] = true;
            }
        }
        return standing;
    }
    // Counts active walls wherever they stand. Standing alone would miss one that is off its
    // location, so SetBlockTest checks both.
    static int ActiveWalls(const RoadManager& roads) {
        int active = 0;
        for (const auto& wall : roads.blockBox)
            if (wall && wall->activeSelf()) ++active;
        return active;
    }
};

TEST_F(RoadManagerTest, TheWallPoolHoldsOneInactiveWallPerBlockLocationUnderTheWallParent) {
    // The pool is checked without running a frame: it is there as soon as MakeRoadManager has
    // activated the holder.
    RoadManager* roads = MakeRoadManager(4);
    ASSERT_EQ(roads->blockBox.size(), 4u);
    EXPECT_EQ(roads->otoWallLocation->childCount(), 4u);
    for (const auto& wall : roads->blockBox) {
        ASSERT_TRUE(wall);
        EXPECT_FALSE(wall->activeSelf());
        EXPECT_EQ(wall->transform().parent(), roads->otoWallLocation.Get());
    }
}

TEST_F(RoadManagerTest, ASecondRoadManagerRemovesItselfAndTheFirstStays) {
    RoadManager* first = MakeRoadManager(2);
    RoadManager* second = MakeRoadManager(2);
    EXPECT_EQ(RoadManager::instance.Get(), first);
    // A Ref becomes false once its object is destroyed, so it can still be asked after the frame,
    // when a plain pointer would dangle.
    engine::Ref<GameObject> secondObject = &second->gameObject();
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(RoadManager::instance.Get(), first);
}

struct SetBlockCase {
    const char* name;
    std::array<int, 4> arguments;
    int locations;
    Walls standing;
    bool warnsOpen;  // a wall was asked for that cannot stand
};

void PrintTo(const SetBlockCase& c, std::ostream* out) { *out << c.name; }

class SetBlockTest : public RoadManagerTest, public ::testing::WithParamInterface<SetBlockCase> {};

TEST_P(SetBlockTest, PutsAWallAtEachLocationWhoseArgumentIsOne) {
    const SetBlockCase c = GetParam();
    RoadManager* roads = MakeRoadManager(c.locations);
    roads->SetBlock(1, 1, 1, 1);  // what stood before is taken down first
    roads->SetBlock(c.arguments[0], c.arguments[1], c.arguments[2], c.arguments[3]);
    EXPECT_EQ(Standing(*roads), c.standing);
    // The expected count comes from the case itself: {true, false, true, false} gives 2, so a
    // third active wall anywhere fails the test.
    int expected = 0;
    for (bool up : c.standing) expected += up ? 1 : 0;
    EXPECT_EQ(ActiveWalls(*roads), expected) << "no wall stands anywhere else";
    EXPECT_EQ(log.Contains(LogLevel::Warning, "stays open"), c.warnsOpen);
}

// In the third row 2, -1 and 11 put up nothing and only the third location gets a wall. The last
// row has three locations, so its fourth argument has no place for a wall and ends in a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetBlockTest,
    ::testing::Values(SetBlockCase{"NoWall", {0, 0, 0, 0}, 4, {false, false, false, false}, false},
                      SetBlockCase{"FirstAndThird", {1, 0, 1, 0}, 4, {true, false, true, false}, false},
                      SetBlockCase{"OnlyOneMeansAWall", {2, -1, 1, 11}, 4, {false, false, true, false}, false},
                      SetBlockCase{"AllFour", {1, 1, 1, 1}, 4, {true, true, true, true}, false},
                      SetBlockCase{"MissingLocationStaysOpen", {1, 0, 0, 1}, 3, {true, false, false, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadManagerTest, APlacedWallRaisesTheBuildEffectWhereItStandsForFourSeconds) {
    RoadManager* roads = MakeRoadManager(2);
    roads->SetBlock(0, 1, 0, 0);
    // The placed effect carries the template's name with "(Clone)" added, so renaming the template
    // in TestBuildEffect breaks this search.
    GameObject* effect = GameObject::Find("WallDust(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), roads->Nodes[1]->position());
    engine::Ref<GameObject> dust = effect;
    // The two runs look just before and just after the four seconds: at 3.9 s, then at 3.9 + 0.2 =
    // 4.1 s.
    engine->RunFor(3.9);
    EXPECT_TRUE(dust);
    engine->RunFor(0.2);
    EXPECT_FALSE(dust);
}

// One call of RoadMechanic between waves, with every wall standing before it.
struct WaveTableCase {
    const char* name;
    Core::GameType type;
    int level;
    int currentWave;
    Walls before;
    Walls after;
    std::optional<float> notificationSeconds;  // none: the player is told nothing
};

// Starting with all walls up shows which ones a row takes down, and a wave without a row is
// recognised by all four still standing.
constexpr Walls kAll{true, true, true, true};
constexpr Walls kNone{false, false, false, false};

void PrintTo(const WaveTableCase& c, std::ostream* out) { *out << c.name; }

class WaveTableTest : public RoadManagerTest, public ::testing::WithParamInterface<WaveTableCase> {};

TEST_P(WaveTableTest, TheLevelsTableMovesTheWallsAtItsWaves) {
    const WaveTableCase c = GetParam();
    // One wave is enough because the test writes currentWave itself: even wave 8 is tried in a
    // session with a single wave.
    Core::GameManager* manager = MakeSession(c.type, {MakeWave(1, 0, 1.0f)});
    auto* banner = GameObject::Create("Notification")->AddComponent<Notification>();
    RoadManager* roads = MakeRoadManager(4);
    SelectLevel(c.level);
    Frame();
    // The session has already moved the walls for its first pause; only the call below counts.
    banner->notificationList.clear();
    manager->currentWave = c.currentWave;
    // Puts the walls into the case's starting layout, in place of what the session's first pause
    // left standing.
    roads->SetBlock(c.before[0], c.before[1], c.before[2], c.before[3]);

    roads->RoadMechanic();

    EXPECT_EQ(Standing(*roads), c.after);
    const bool told = !banner->notificationList.empty() &&
                      banner->notificationList.back() == "Path Block location has changed.";
    EXPECT_EQ(told, c.notificationSeconds.has_value());
    if (c.notificationSeconds) {
        EXPECT_FLOAT_EQ(banner->notificationTime, *c.notificationSeconds);
    }
}

using Core::GameType;
// As an example, level 6 at wave 7 starts with four walls and ends with those at the second and
// fourth locations, and the notice gets 5 seconds. Only level 6's first wave has 10. Wave 7 of
// level 17 lies between two waves with a row and moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaveTableTest,
    ::testing::Values(
        WaveTableCase{"Level6Wave1", GameType::Operation, 6, 1, kAll, {true, true, false, true}, 10.0f},
        WaveTableCase{"Level6Wave4", GameType::Operation, 6, 4, kAll, {false, true, true, true}, 5.0f},
        WaveTableCase{"Level6Wave7", GameType::Operation, 6, 7, kAll, {false, true, false, true}, 5.0f},
        WaveTableCase{"Level7Wave1", GameType::Operation, 7, 1, kAll, {false, true, false, false}, 5.0f},
        WaveTableCase{"Level7Wave5", GameType::Operation, 7, 5, kAll, {true, false, false, false}, 5.0f},
        WaveTableCase{"Level9Wave1", GameType::Operation, 9, 1, kAll, {false, true, false, false}, 5.0f},
        WaveTableCase{"Level9Wave4", GameType::Operation, 9, 4, kAll, {true, false, false, false}, 5.0f},
        WaveTableCase{"Level9Wave7", GameType::Operation, 9, 7, kAll, kNone, 5.0f},
        WaveTableCase{"Level17Wave1", GameType::Operation, 17, 1, kAll, {true, false, false, false}, 5.0f},
        WaveTableCase{"Level17Wave6", GameType::Operation, 17, 6, kAll, {false, true, false, false}, 5.0f},
        WaveTableCase{"Level17Wave8", GameType::Operation, 17, 8, kAll, kNone, 5.0f},
        // Waves without a row, and levels without a table, leave the walls as they stand.
        WaveTableCase{"Level6Wave2", GameType::Operation, 6, 2, kAll, kAll, std::nullopt},
        WaveTableCase{"Level17Wave7", GameType::Operation, 17, 7, kAll, kAll, std::nullopt},
        WaveTableCase{"Level8Wave1", GameType::Operation, 8, 1, kAll, kAll, std::nullopt},
        WaveTableCase{"Level1Wave1NoWalls", GameType::Operation, 1, 1, kNone, kNone, std::nullopt},
        // Survival has no road blocks, whatever level the holder still carries.
        WaveTableCase{"SurvivalLevel6Wave1", GameType::Survival, 6, 1, kNone, kNone, std::nullopt},
        WaveTableCase{"SurvivalLevel17Wave6", GameType::Survival, 17, 6, kNone, kNone, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// What the road manager finds around it when it moves the walls for level 7's fifth wave.
struct SurroundingsCase {
    const char* name;
    bool notificationQueue;
    bool sessionManager;
    bool levelSelection;
    Walls after;
    const char* warning;  // "" for none
};

void PrintTo(const SurroundingsCase& c, std::ostream* out) { *out << c.name; }

class SurroundingsTest : public RoadManagerTest, public ::testing::WithParamInterface<SurroundingsCase> {};

TEST_P(SurroundingsTest, AMissingNotificationQueueIsSkippedAndMissingWaveOrLevelLeavesTheWalls) {
    const SurroundingsCase c = GetParam();
    // Set by hand because the case without a session does not call MakeSession, and the game type
    // has to be Operation there too.
    Core::GameManager::gameTypeStatic = Core::GameType::Operation;
    Core::GameManager* manager =
        c.sessionManager ? MakeSession(Core::GameType::Operation, {MakeWave(1, 0, 1.0f)}) : nullptr;
    if (c.notificationQueue) GameObject::Create("Notification")->AddComponent<Notification>();
    RoadManager* roads = MakeRoadManager(4);
    if (c.levelSelection) SelectLevel(7);
    Frame();
    if (manager) manager->currentWave = 5;
    // Only the second wall stands before the call, and the row for level 7, wave 5 wants only the
    // first. The two layouts share no wall, so moved walls cannot be mistaken for unmoved ones.
    roads->SetBlock(0, 1, 0, 0);
    roads->RoadMechanic();
    EXPECT_EQ(Standing(*roads), c.after);
    // An empty text means that the case expects no warning; then no warning that mentions
    // RoadManager may be in the log.
    if (*c.warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    } else {
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "RoadManager"));
    }
}

// Has to agree with the Level7Wave5 row of WaveTableTest, which covers the same level and wave.
constexpr Walls kLevel7Wave5{true, false, false, false};
// The layout that SetBlock(0, 1, 0, 0) leaves in the test above; the two have to be changed
// together.
constexpr Walls kUnchanged{false, true, false, false};

// The notification queue is optional: without it the walls still move and no warning appears.
// Without a session manager there is no wave and without a holder no level to look up, so either
// gap leaves the walls as they are and is named in the log.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurroundingsTest,
    ::testing::Values(SurroundingsCase{"Everything", true, true, true, kLevel7Wave5, ""},
                      SurroundingsCase{"NoNotificationQueue", false, true, true, kLevel7Wave5, ""},
                      SurroundingsCase{"NoSessionManager", true, false, true, kUnchanged, "no session manager"},
                      SurroundingsCase{"NoLevelSelection", true, true, false, kUnchanged, "no level selection"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
