// Level and survival files as the designer writes them: what a level gives the catalogue, and the
// files the game refuses with a message.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/combat/ZombieTemplates.h"
#include "content/data/EmbeddedData.h"
#include "content/map/CampaignLevels.h"
#include "content/map/LevelFile.h"
#include "content/map/SurvivalFile.h"
#include "engine/core/Log.h"
#include "tests/support/CaseName.h"

namespace {

using nlohmann::json;

// The valid baseline that the tests below read as it stands or spoil in one place. It must keep
// parsing cleanly, or a broken case could be refused for some reason other than its own. It has
// two spawn points, two tour points and no enemyNodes list.
json SmallLevel() {
    return json::parse(R"({
      "levelId": 7, "levelName": "Level 7 - Test", "startMoney": 450, "turretLimit": 4, "coreHealth": 80,
      "map": {
        "name": "Level_07", "roads": [[[0,0,30],[0,0,-30]], [[20,0,30],[20,0,0],[0,0,0]]],
        "spawnPoints": [[0,0,30],[20,0,30]], "core": [0,0,-30],
        "buildNodes": [[4,0,10]], "bonusNodes": [{"at": [-4,0,0], "range": 5}],
        "blockNodes": [{"at": [0,0,10]}, {"at": [10,0,0], "turn": 90}]
      },
      "camera": {"start": [0,-20], "tour": [[0,20],[20,20]], "end": [0,-10], "panX": [-10,25], "panZ": [-25,25]},
      "waves": [{"zombies": ["NormalZombie"], "count": 4, "bigZombies": ["BigZombie"], "bigCount": 1, "rate": 2, "speed": [1, 1.5]}]
    })");
}

TEST(LevelFileTest, ALevelGivesTheCatalogueItsNumbersAndCameraPositions) {
    // The file name is passed beside the text because the reader quotes it in its messages. The
    // ASSERT after it stops the test before an empty result is dereferenced.
    const auto file = content::ParseLevelFile(SmallLevel().dump(), "level_07.json");
    ASSERT_TRUE(file);
    const LevelData level = content::ToLevelData(*file, nullptr);
    EXPECT_EQ(level.LevelID, 7);
    EXPECT_EQ(level.LevelName, "Level 7 - Test");
    EXPECT_EQ(level.startMoney, 450);
    EXPECT_EQ(level.turretLimit, 4);
    // The document holds no such flags: it has one bonus node and two block nodes, and it leaves
    // the tutorial key out.
    EXPECT_TRUE(level.isHaveBonusNode);
    EXPECT_TRUE(level.isHaveBlockPath);
    EXPECT_FALSE(level.tutorialCheck);
    // The camera stands back from the ground point it looks at, at its fixed height.
    const engine::Vector3 first = content::CameraPositionLookingAt({0.0f, -20.0f});
    EXPECT_EQ(level.cameraFirstPlace, first);
    EXPECT_FLOAT_EQ(first.y, content::kCampaignCameraHeight);
    EXPECT_LT(first.z, -20.0f);
    // The pan limits are ground points. Along X they reach the level unchanged, since the camera
    // stands at the same x as the point it looks at; along Z each is shifted by the camera's
    // setback, so -25 and 25 are compared after the same conversion.
    EXPECT_FLOAT_EQ(level.BoundX[0], -10.0f);
    EXPECT_FLOAT_EQ(level.BoundX[1], 25.0f);
    EXPECT_FLOAT_EQ(level.BoundZ[0], content::CameraPositionLookingAt({0.0f, -25.0f}).z);
    EXPECT_FLOAT_EQ(level.BoundZ[1], content::CameraPositionLookingAt({0.0f, 25.0f}).z);
    ASSERT_EQ(level.waves.size(), 1u);
    // Compared by address: a wave points at the shared template, so the template function has to
    // return the same object on each call.
    EXPECT_EQ(level.waves[0].enemy.at(0), &content::NormalZombie());
    EXPECT_EQ(level.waves[0].BigEnemy.at(0), &content::BigZombie());
    EXPECT_EQ(level.waves[0].count, 4);
    EXPECT_EQ(level.waves[0].bigCount, 1);
    EXPECT_FLOAT_EQ(level.waves[0].rate, 2.0f);
    EXPECT_FLOAT_EQ(level.waves[0].EnemySpeedMin, 1.0f);
    EXPECT_FLOAT_EQ(level.waves[0].EnemySpeedMax, 1.5f);
}

TEST(LevelFileTest, TheCameraLooksDownTowardsTheMapsFarSide) {
    const engine::Vector3 forward = content::CampaignCameraRotation() * engine::vec3::forward;
    EXPECT_LT(forward.y, 0.0f);
    EXPECT_GT(forward.z, 0.0f);
    // Followed down to the ground, the view meets the point the camera was placed to look at.
    const engine::Vector3 eye = content::CameraPositionLookingAt({3.0f, 12.0f});
    // Scaling by -eye.y / forward.y brings the height to exactly zero: from a height of 10 with
    // forward.y at -0.5 the factor is 20, and 10 + 20 * -0.5 = 0. It relies on forward.y not being
    // zero, which a downward view ensures.
    const engine::Vector3 ground = eye + forward * (-eye.y / forward.y);
    EXPECT_NEAR(ground.x, 3.0f, 1e-3f);
    EXPECT_NEAR(ground.z, 12.0f, 1e-3f);
}

// One change to the baseline level, together with the words the refusal must contain.
struct BrokenLevel {
    const char* name;
    const char* pointer;  // JSON pointer of the value to replace or remove
    json value;           // null removes it
    // A fragment of the message, not its full wording, so rephrasing around it leaves the case
    // passing.
    const char* says;
};

class BrokenLevelTest : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevelTest, IsRefusedWithItsNameAndWhy) {
    json document = SmallLevel();
    const json::json_pointer at(GetParam().pointer);
    // Erasing goes through the parent by key: for "/levelId" the parent is the document root and
    // the key is "levelId". Removal therefore suits object members only; an array element has to
    // be replaced instead.
    if (GetParam().value.is_null())
        document[at.parent_pointer()].erase(at.back());
    else
        document[at] = GetParam().value;
    // Created before the parse, because nothing hands it to the reader and it has to be in place
    // when the error is logged.
    engine::MemoryLogSink log;
    EXPECT_FALSE(content::ParseLevelFile(document.dump(), "level_07.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level 'level_07.json' cannot be read"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().says)) << "the message says why";
}

// Each row breaks one rule. A nullptr value turns into JSON null and so removes the key, while -1
// for coreHealth stays in the document as a bad number. The three-point tour fails against the
// baseline's two spawn points, and the empty wave names a zombie but gives no count.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelTest,
    ::testing::Values(BrokenLevel{"NoLevelId", "/levelId", nullptr, "levelId"},
                      BrokenLevel{"UnknownZombie", "/waves/0/zombies/0", "FlyingZombie", "FlyingZombie"},
                      BrokenLevel{"NoWaves", "/waves", json::array(), "at least one wave"},
                      BrokenLevel{"EmptyWave", "/waves/0", json::object({{"zombies", {"NormalZombie"}}}),
                                  "at least one zombie"},
                      BrokenLevel{"TourLongerThanItsEnemyNodes", "/camera/tour", json::parse("[[0,1],[0,2],[0,3]]"),
                                  "more points than enemy nodes"},
                      BrokenLevel{"NoTour", "/camera/tour", json::array(), "at least one point"},
                      BrokenLevel{"PanLimitsTheWrongWayRound", "/camera/panX", json::parse("[25,-10]"), "minimum first"},
                      BrokenLevel{"BonusNodeWithoutRange", "/map/bonusNodes/0/range", 0, "range must be positive"},
                      BrokenLevel{"NoCoreHealth", "/coreHealth", -1, "coreHealth"},
                      BrokenLevel{"NoMap", "/map", nullptr, "map"}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

// The number is padded to two digits, so 6 becomes 06 while 20 stays as it is.
TEST(LevelFileTest, LevelFilesAreNamedByTheirNumber) {
    EXPECT_EQ(content::LevelFileName(6), "level_06.json");
    EXPECT_EQ(content::LevelFileName(20), "level_20.json");
}

TEST(SurvivalFileTest, TheFirstMapCarriesItsSessionAndWave) {
    // This reads the built-in map, not a fixture, so changing that map's session or wave means
    // changing the numbers expected here.
    const auto text = content::EmbeddedData("survival_map_01.json");
    ASSERT_TRUE(text);
    const auto file = content::ParseSurvivalFile(*text, "survival_map_01.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->startMoney, 300);
    EXPECT_EQ(file->turretLimit, 3);
    EXPECT_FLOAT_EQ(file->coreHealth, 200.0f);
    EXPECT_FLOAT_EQ(file->timeBetweenWaves, 5.0f);
    EXPECT_EQ(file->levelInfo, "Survival - hold the Core as long as you can");
    EXPECT_EQ(file->wave.count, 5);
    EXPECT_EQ(file->wave.bigCount, 1);
    EXPECT_FLOAT_EQ(file->wave.rate, 2.0f);
    EXPECT_FALSE(file->camera) << "map 1 is framed whole";
}

TEST(SurvivalFileTest, AMapWithoutItsSessionIsRefused) {
    json document = json::parse(*content::EmbeddedData("survival_map_01.json"));
    // Starting from a map that reads properly leaves the absent session as the only reason to
    // refuse it.
    document.erase("session");
    engine::MemoryLogSink log;
    // The name differs from that of the source map, which shows that the message quotes the name
    // passed in.
    EXPECT_FALSE(content::ParseSurvivalFile(document.dump(), "survival_map_09.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map 'survival_map_09.json' cannot be read"));
}

}  // namespace
