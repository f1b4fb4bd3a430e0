// The level catalogue: which level it loads, what it hands to the session, the camera, the banner
// and the victory panel, and where a selection outside the catalogue or a map that cannot be
// placed sends the player.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/hud/Notification.h"
#include "game/map/LevelDataProvider.h"
#include "game/map/LevelDataStorage.h"
#include "game/session/WinLevel.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// Marks a placed map with the catalogue entry it came from.
class PlacedMap : public engine::Component {
public:
    int entry = -1;
};

// These are the keys of the build list made in SetUp, and the tests compare them with the active
// scene's buildIndex.
constexpr int kMenuScene = 1;
constexpr int kOperationScene = 2;
constexpr int kCampaignEndScene = 3;

// Sets up a session, a selection holder, a victory panel and a banner, but no catalogue. Each test
// makes its own, so that it can choose the ids or change the surroundings first.
class CatalogueTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The registrations are static and outlast a test. They are cleared before the components
        // below are added, so that nothing registered by an earlier test stands in their way.
        LevelDataProvider::Instance.Reset();
        LevelDataStorage::Instance.Reset();
        WinLevel::instance.Reset();
        Notification::instance.Reset();
        std::map<int, engine::SceneDefinition> list;
        list[kMenuScene] = {"MainMenu", [] {}};
        list[kOperationScene] = {"_scene_Operation", [] {}};
        list[kCampaignEndScene] = {"GameCompleted", [] {}};
        engine::SceneManager::SetBuildList(std::move(list));
        // The build list has to be set before this load, and the load comes before the objects so
        // that they are made in the operation scene. If it fails, the fixture stops here and the
        // test body does not run, which keeps it from using null pointers.
        ASSERT_TRUE(engine->LoadSceneNow(kOperationScene));
        manager = MakeSession(Core::GameType::Operation, {});
        holder = GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>();
        victoryPanel = GameObject::Create("WinLevelPanel")->AddComponent<WinLevel>();
        GameObject* bannerObject = GameObject::Create("Notification");
        banner = bannerObject->AddComponent<Notification>();
        banner->notificationText =
            GameObject::Create("NotificationText", &bannerObject->transform())->AddComponent<engine::Text>();
    }

    // A catalogue whose entry i has id ids[i], its own map template, 10 + i turret slots,
    // 100 (i + 1) start money and i + 1 waves.
    LevelDataProvider* MakeCatalogue(const std::vector<int>& ids) {
        // The levels keep plain pointers into this vector. That is why there are two loops: all
        // templates are in place before the second loop takes the first address, so no growth can
        // move them. A second call in one test would clear the templates the first catalogue
        // points to, so call this once per test.
        maps.clear();
        maps.reserve(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Copied into the recipe by value, because the recipe runs when the map is placed,
            // after this loop has ended.
            const int entry = static_cast<int>(i);
            maps.emplace_back("Map" + std::to_string(i),
                              [entry](GameObject& root) { root.AddComponent<PlacedMap>()->entry = entry; });
        }
        // The component is added with an empty level list and filled afterwards. That works
        // because the level is created later, by the timer or by a direct call of CreateLevel.
        auto* catalogue = GameObject::Create("LevelDataProvider")->AddComponent<LevelDataProvider>();
        catalogue->winLevel = victoryPanel;
        // Records ids instead of moving a camera, so a test sees both which level was handed over
        // and how often.
        catalogue->handToCamera = [this](const LevelData& level) { cameraGot.push_back(level.LevelID); };
        for (std::size_t i = 0; i < ids.size(); ++i) {
            LevelData level;
            level.LevelID = ids[i];
            level.LevelName = "Level of entry " + std::to_string(i);
            level.LevelPrefab = &maps[i];
            // For the fourth entry, i = 3, this gives 13 turret slots, 400 start money and 4
            // waves. The values depend on the position and not on the id, so they tell which entry
            // was loaded even when two entries share an id.
            level.turretLimit = 10 + static_cast<int>(i);
            level.startMoney = 100 * (static_cast<int>(i) + 1);
            level.waves.resize(i + 1);
            catalogue->levelDatas.push_back(std::move(level));
        }
        return catalogue;
    }

    // Gives one number per placed map, so a level built twice shows up as {0, 0}, and an empty
    // result means that no map was placed.
    static std::vector<int> PlacedEntries() {
        std::vector<int> entries;
        for (const PlacedMap* map : GameObject::FindObjectsOfType<PlacedMap>()) entries.push_back(map->entry);
        return entries;
    }

    // The session's first frame, then the level creation at once (what the catalogue does 0.5 s
    // later), so that a level sending the player to the menu can still be inspected.
    void StartAndCreateLevel() {
        // Needs a catalogue from MakeCatalogue, since the next line goes through the registered
        // instance. The frame comes first so that the session's own start values are set before
        // the level overrides them.
        Frame();
        LevelDataProvider::Instance->CreateLevel();
    }

    Core::GameManager* manager = nullptr;
    LevelDataStorage* holder = nullptr;
    WinLevel* victoryPanel = nullptr;
    Notification* banner = nullptr;
    std::vector<engine::Template> maps;
    std::vector<int> cameraGot;
};

// ---- Which level a selection loads --------------------------------------------------------------

struct SelectionCase {
    const char* name;
    std::vector<int> ids;
    int selected;
    int loadedEntry;  // -1: none, the player goes back to the menu
    // The highest id in the list, but at least 1: {3, 1, 2} gives 3, while {0, -2} and an empty
    // list both give 1.
    int maxLevel;
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class CatalogueSelectionTest : public CatalogueTest, public ::testing::WithParamInterface<SelectionCase> {};

std::vector<int> LevelsOneTo(int last) {
    std::vector<int> ids(static_cast<std::size_t>(last));
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

TEST_P(CatalogueSelectionTest, LoadsTheLastEntryWithTheSelectedId) {
    const SelectionCase& c = GetParam();
    LevelDataProvider* catalogue = MakeCatalogue(c.ids);
    holder->SetLevel(c.selected);
    StartAndCreateLevel();
    // Checked before the branch because both values are set even when no entry matches: selecting
    // 21 of 20 levels gives getLevel 21 and getMaxLevel 20.
    EXPECT_EQ(catalogue->getLevel, c.selected);
    EXPECT_EQ(catalogue->getMaxLevel, c.maxLevel);
    if (c.loadedEntry < 0) {
        EXPECT_EQ(log.Count(LogLevel::Error, "LevelData is empty."), 1);
        EXPECT_TRUE(PlacedEntries().empty());
        EXPECT_EQ(manager->currentMapID, 0) << "the session keeps no level";
        // The change to the menu needs frames to happen, so the session and the placed maps are
        // inspected before them.
        Frame(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kMenuScene);
        return;
    }
    // With the ids {1, 2, 3, 2} and selection 2, entries 1 and 3 both match and the later one
    // wins, so the session gets 13 turret slots and 4 waves.
    const auto entry = static_cast<std::size_t>(c.loadedEntry);
    EXPECT_EQ(PlacedEntries(), std::vector<int>{c.loadedEntry});
    EXPECT_EQ(manager->currentMapID, c.selected);
    EXPECT_EQ(manager->turretLimit, 10 + c.loadedEntry);
    EXPECT_EQ(manager->waves.size(), entry + 1);
    EXPECT_EQ(cameraGot, std::vector<int>{c.selected});
    EXPECT_EQ(victoryPanel->nextLevel, kOperationScene);
    // Counted from the selected id, not from the entry: in {1, 2, 3, 2}, selecting 2 loads entry 3
    // and unlocks level 3, not 4.
    EXPECT_EQ(victoryPanel->levelToUnlock, c.selected + 1);
    EXPECT_EQ(victoryPanel->maxLevel, c.maxLevel);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kOperationScene);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, CatalogueSelectionTest,
    ::testing::Values(SelectionCase{"FifthOfTwentyLevels", LevelsOneTo(20), 5, 4, 20},
                      SelectionCase{"CatalogueInAnyOrder", {3, 1, 2}, 1, 1, 3},
                      SelectionCase{"DuplicateIdLoadsTheLaterEntry", {1, 2, 3, 2}, 2, 3, 3},
                      SelectionCase{"HighestIdBelowOneStillGivesMaxOne", {0, -2}, 0, 0, 1},
                      SelectionCase{"EmptyCatalogue", {}, 1, -1, 1},
                      SelectionCase{"SelectionBeyondTheLastLevel", LevelsOneTo(20), 21, -1, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A map that cannot be placed ----------------------------------------------------------------

struct MissingMapCase {
    const char* name;
    bool templateGiven;  // false: no template; true: a template without a recipe (a name not found)
};

void PrintTo(const MissingMapCase& c, std::ostream* out) { *out << c.name; }

class CatalogueMissingMapTest : public CatalogueTest, public ::testing::WithParamInterface<MissingMapCase> {};

TEST_P(CatalogueMissingMapTest, LogsAndGoesToTheMenuButStillHandsTheLevelOn) {
    LevelDataProvider* catalogue = MakeCatalogue({1, 2});
    // Has a name but an empty recipe. It is a local of the test body, so that it outlives the
    // CreateLevel call: the level entry stores only its address.
    const engine::Template unbuildable("MissingMap", {});
    catalogue->levelDatas[1].LevelPrefab = GetParam().templateGiven ? &unbuildable : nullptr;
    holder->SetLevel(2);
    StartAndCreateLevel();
    EXPECT_EQ(log.Count(LogLevel::Error, "Level prefab not be Instantiate"), 1);
    EXPECT_TRUE(PlacedEntries().empty());
    // Id 2 is entry 1, so the session still gets 11 turret slots and 200 money, and the panel is
    // still told to unlock level 3.
    EXPECT_EQ(manager->currentMapID, 2);
    EXPECT_EQ(manager->turretLimit, 11);
    EXPECT_EQ(PlayerStats::Money, 200.0f);
    EXPECT_EQ(victoryPanel->levelToUnlock, 3);
    Frame(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kMenuScene);
}

INSTANTIATE_TEST_SUITE_P(MissingMaps, CatalogueMissingMapTest,
                         ::testing::Values(MissingMapCase{"NoTemplate", false},
                                           MissingMapCase{"TemplateWithoutRecipe", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- When the level loads, and without a selection holder ---------------------------------------

TEST_F(CatalogueTest, LevelLoadsHalfASecondAfterTheSessionStartsAndOverridesItsMoney) {
    // No SetLevel call is needed: a new holder selects level 1, the only id here.
    MakeCatalogue({1});
    Frame(12);  // 0.4 s: the money holder has set its own start money, no level yet
    EXPECT_TRUE(PlacedEntries().empty());
    EXPECT_EQ(PlayerStats::Money, 300.0f);
    Frame(6);  // 0.6 s
    EXPECT_EQ(PlacedEntries(), std::vector<int>{0});
    // The level's 100 replaces the 300 set before; adding them would give 400.
    EXPECT_EQ(PlayerStats::Money, 100.0f);
}

TEST_F(CatalogueTest, WithoutASelectionHolderNoLevelIsBuilt) {
    engine::Object::Destroy(&holder->gameObject());
    MakeCatalogue({1});
    // Forty frames are about 1.3 s, well past the half second at which a level would load, so the
    // empty results below do not come from looking too early.
    Frame(40);
    EXPECT_TRUE(PlacedEntries().empty());
    EXPECT_EQ(manager->currentMapID, 0);
    EXPECT_TRUE(cameraGot.empty());
    EXPECT_EQ(PlayerStats::Money, 300.0f);
    // A missing holder leaves the player in the scene, unlike a selection that matches no entry,
    // which leads to the menu.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kOperationScene);
}

TEST_F(CatalogueTest, ASecondCatalogueRemovesItselfAndTheLevelLoadsOnce) {
    LevelDataProvider* first = MakeCatalogue({1});
    auto* second = GameObject::Create("SecondCatalogue")->AddComponent<LevelDataProvider>();
    // With the same levels the second catalogue could place the map as well, and PlacedEntries
    // would then give {0, 0}.
    second->levelDatas = first->levelDatas;
    Frame(20);
    EXPECT_EQ(LevelDataProvider::Instance.Get(), first);
    EXPECT_EQ(GameObject::Find("SecondCatalogue"), nullptr);
    EXPECT_EQ(PlacedEntries(), std::vector<int>{0});
}

TEST_F(CatalogueTest, TheHudShowsTheLevelsWavesAndTurretSlots) {
    // The texts are attached before the level is created, because the checks follow without
    // another frame.
    manager->WaveText = GameObject::Create("WaveText")->AddComponent<engine::Text>();
    manager->turretLimitCountText = GameObject::Create("TurretSlotsText")->AddComponent<engine::Text>();
    MakeCatalogue({1, 2});
    holder->SetLevel(2);
    StartAndCreateLevel();
    EXPECT_EQ(manager->WaveText->text, "1 / 2");
    EXPECT_EQ(manager->turretLimitCountText->text, "0 / 11");
}

// ---- A won level and the victory panel's next-level button -------------------------------------

struct NextLevelCase {
    const char* name;
    int selected;  // of levels 1 to 3
    int selectedAfter;
    int sceneAfter;
};

void PrintTo(const NextLevelCase& c, std::ostream* out) { *out << c.name; }

class CatalogueNextLevelTest : public CatalogueTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(CatalogueNextLevelTest, AWinUnlocksTheLevelAfterItAndTheButtonPlaysIt) {
    const NextLevelCase c = GetParam();
    // The stored progress starts at the selected level, so that an unlock shows as a rise by
    // exactly one.
    engine::PlayerPrefs::SetInt("levelReached", c.selected);
    MakeCatalogue({1, 2, 3});
    holder->SetLevel(c.selected);
    StartAndCreateLevel();
    manager->WinLevel();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelReached", 0), c.selected) << "the win alone unlocks nothing";

    victoryPanel->NextLevel();
    Frame(2);
    // Holds for the last level too: the progress becomes 4 although the catalogue ends at 3, while
    // the selection stays at 3.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelReached", 0), c.selected + 1);
    EXPECT_EQ(LevelDataStorage::Instance->SelectedLevel, c.selectedAfter);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, c.sceneAfter);
}

INSTANTIATE_TEST_SUITE_P(NextLevel, CatalogueNextLevelTest,
                         ::testing::Values(NextLevelCase{"SecondOfThree", 2, 3, kOperationScene},
                                           NextLevelCase{"LastOfThree", 3, 3, kCampaignEndScene}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Money and the level's name ------------------------------------------------------------------

struct MoneyCase {
    const char* name;
    float moneyBefore;  // what the run's last session ended with
};

void PrintTo(const MoneyCase& c, std::ostream* out) { *out << c.name; }

class CatalogueMoneyTest : public CatalogueTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(CatalogueMoneyTest, MoneyIsTheLevelsStartMoney) {
    MakeCatalogue({1, 2});
    holder->SetLevel(2);
    // Lets the session set its own start money first; otherwise that could overwrite the value set
    // on the next line.
    Frame();
    PlayerStats::Money = GetParam().moneyBefore;
    LevelDataProvider::Instance->CreateLevel();
    // Entry 1 has 200 start money, and it replaces what was there: 5000 falls to 200, while 20 and
    // 0 rise to it.
    EXPECT_EQ(PlayerStats::Money, 200.0f);
}

INSTANTIATE_TEST_SUITE_P(Money, CatalogueMoneyTest,
                         ::testing::Values(MoneyCase{"AfterARicherSession", 5000.0f},
                                           MoneyCase{"AfterAPoorerSession", 20.0f},
                                           MoneyCase{"AfterAnEmptyPurse", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LevelNameCase {
    const char* name;
    std::vector<std::string> waiting;  // texts queued in the banner before the level loads
};

void PrintTo(const LevelNameCase& c, std::ostream* out) { *out << c.name; }

class CatalogueLevelNameTest : public CatalogueTest, public ::testing::WithParamInterface<LevelNameCase> {};

TEST_P(CatalogueLevelNameTest, NameIsQueuedForThreeSecondsBehindWaitingTexts) {
    MakeCatalogue({1});
    Frame();
    // Queued for five seconds, so that the three seconds checked below must come from the level's
    // name.
    for (const std::string& text : GetParam().waiting) banner->ShowNotification(text, 5.0f);
    LevelDataProvider::Instance->CreateLevel();
    std::vector<std::string> expected = GetParam().waiting;
    expected.push_back("Level of entry 0");
    // No frame runs between the queueing and this check, so the banner still holds the waiting
    // texts in their order, with the name last.
    EXPECT_EQ(banner->notificationList, expected);
    EXPECT_EQ(banner->notificationTime, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(LevelName, CatalogueLevelNameTest,
                         ::testing::Values(LevelNameCase{"NothingWaiting", {}},
                                           LevelNameCase{"BehindTwoWaitingTexts", {"Earlier", "Later"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
