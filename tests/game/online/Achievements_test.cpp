// The achievement bridge: which milestones reach the game service, how often, and what a damaged
// ids file or a signed-out player leaves of them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "content/online/AchievementBridge.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/LevelSelector.h"
#include "tests/game/online/ExtrasFixture.h"
#include "tests/support/CaseName.h"

namespace {

using onlinetest::ExtrasTest;
using Ids = std::vector<std::string>;

// UpgradeTurretPassiveSkil has no entry here, and TypeWithoutEntryReportsNothing relies on that
// gap: adding an entry would break its expected empty list. The level entries cover maps 7 and 20
// only.
const std::vector<ArchievementList> kTable{
    {ArchievementType::FirstZombie, "zombie"},
    {ArchievementType::CompleteLevel7, "level7"},
    {ArchievementType::CompleteLevel20, "level20"},
    {ArchievementType::CompleteSurvivalLevel1, "survival1"},
};

struct UnlockCase {
    const char* name;
    // Each case carries its own table because one of them needs the same type listed twice.
    std::vector<ArchievementList> table;
    // Becomes the game service's answer to the sign-in that the bridge makes when it starts.
    bool signedIn;
    std::function<void(PlayGamesManager&)> action;
    // Compared as a whole list, so order and repeats both count, and an empty list means that
    // nothing may be reported.
    Ids reported;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the bytes of the struct.
void PrintTo(const UnlockCase& c, std::ostream* out) { *out << c.name; }

class BridgeUnlockTest : public ExtrasTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(BridgeUnlockTest, ReportsTheEntriesOfTheMilestone) {
    const UnlockCase& c = GetParam();
    // Must be set before MakeBridge: the bridge signs in during the frame that MakeBridge runs,
    // and the double reads the flag only at that moment.
    doubles.games->authenticateSucceeds = c.signedIn;
    PlayGamesManager* bridge = MakeBridge(c.table);
    c.action(*bridge);
    EXPECT_EQ(doubles.games->reported, c.reported);
}

// Wraps the call in a closure so that a case can hold it as data. The map id is captured by value
// because the closure runs long after this function has returned.
auto Maps(int mapID) {
    return [mapID](PlayGamesManager& bridge) { bridge.UnlockAchievementMaps(mapID); };
}
// The counterpart of Maps for cases that name the milestone directly instead of going through a
// map id.
auto Unlock(ArchievementType type) {
    return [type](PlayGamesManager& bridge) { bridge.UnlockAchievement(type); };
}

// Maps 7 and 20 each yield one id, while 21 and 0 yield none. In the case with two entries of one
// type, the table holds "first", "other", "second"; unlocking FirstZombie reports "first" and then
// "second", so the search goes on past its first match and keeps table order. The last argument
// turns the case name into the test name, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeUnlockTest,
    ::testing::Values(
        UnlockCase{"Level7WinReportsItsEntry", kTable, true, Maps(7), {"level7"}},
        UnlockCase{"Level20WinReportsItsEntry", kTable, true, Maps(20), {"level20"}},
        UnlockCase{"MapId21ReportsNothing", kTable, true, Maps(21), {}},
        UnlockCase{"MapId0ReportsNothing", kTable, true, Maps(0), {}},
        UnlockCase{"TwoEntriesOfOneTypeBothReport",
                   {{ArchievementType::FirstZombie, "first"}, {ArchievementType::CompleteLevel1, "other"},
                    {ArchievementType::FirstZombie, "second"}},
                   true,
                   Unlock(ArchievementType::FirstZombie),
                   {"first", "second"}},
        UnlockCase{"TypeWithoutEntryReportsNothing", kTable, true, Unlock(ArchievementType::UpgradeTurretPassiveSkil), {}},
        UnlockCase{"FailedSignInReportsNothing", kTable, false, Unlock(ArchievementType::FirstZombie), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bridge keeps no memory of what it has already reported: each kill sends the id again, so ten
// kills make ten equal reports.
TEST_F(ExtrasTest, TenKillsReportTheFirstZombieTenTimes) {
    MakeBridge(kTable);
    std::vector<Enemy*> zombies;
    // The zombies stand 3 units apart along x, from 0 to 27, so no two share a position.
    for (int i = 0; i < 10; ++i) zombies.push_back(MakeZombie({static_cast<float>(i) * 3.0f, 0, 10}, 1.0f));
    Frame();
    for (Enemy* zombie : zombies) zombie->TakeDamage(5.0f, "Fire");
    EXPECT_EQ(doubles.games->reported, Ids(10, "zombie"));
}

// The first unlock happens while signed out and the second after signing in again. Only the second
// arrives, so nothing was kept back for a later send.
TEST_F(ExtrasTest, AnUnlockWhileSignedOutIsLostNotQueued) {
    PlayGamesManager* bridge = MakeBridge(kTable);
    // MakeBridge has already signed in, so the state is changed directly; authenticateSucceeds
    // would have no effect here because only Authenticate reads it.
    doubles.games->authenticated = false;
    bridge->UnlockAchievement(ArchievementType::FirstZombie);
    doubles.games->authenticated = true;
    bridge->UnlockAchievement(ArchievementType::CompleteLevel7);
    EXPECT_EQ(doubles.games->reported, Ids{"level7"});
}

// The fixture clears the static instance and platform before the test, so the first bridge is the
// one that claims them and the counters below start from zero.
TEST_F(ExtrasTest, ASecondBridgeRemovesItselfAndTheFirstKeepsItsServiceAndTable) {
    PlayGamesManager* first = MakeBridge(kTable);
    auto* second = engine::GameObject::Create("PlayGamesManager")->AddComponent<PlayGamesManager>();
    // Filled in before the frame so that the second bridge has a table of its own when it starts;
    // if that table ever replaced the first one's, "impostor" would be reported at the end.
    second->archievementLists = {{ArchievementType::FirstZombie, "impostor"}};
    Frame();
    EXPECT_EQ(PlayGamesManager::Instance.Get(), first);
    // One frame is enough for the duplicate to be gone from the scene.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<PlayGamesManager>().size(), 1u);
    // One activation and one sign-in in total show that the second bridge never set up the service
    // again.
    EXPECT_EQ(doubles.games->activations, 1);
    EXPECT_EQ(doubles.games->authentications, 1);
    first->UnlockAchievement(ArchievementType::FirstZombie);
    EXPECT_EQ(doubles.games->reported, Ids{"zombie"});
}

TEST_F(ExtrasTest, TheSignInOutcomeIsLogged) {
    MakeBridge(kTable);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Logged in successfully"), 1);
    // Resets the fixture for a second run. SetUp replaces the doubles, so the failing answer has
    // to be set after this call or it would be lost with the old object.
    Fresh();
    doubles.games->authenticateSucceeds = false;
    MakeBridge(kTable);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Login Failed"), 1);
}

// Runs the same three calls with and without a sign-in. The double records scores and screens
// without checking the sign-in, so the empty results of the second run come from the bridge
// holding the calls back.
TEST_F(ExtrasTest, ScoresAndScreensNeedTheGameServiceSignIn) {
    for (const bool signedIn : {true, false}) {
        Fresh();
        doubles.games->authenticateSucceeds = signedIn;
        PlayGamesManager* bridge = MakeBridge(kTable);
        bridge->leaderboardID = "best";
        bridge->playerScore = 42;
        bridge->AddScoreToLeaderboard();
        bridge->ShowAchievements();
        bridge->ShowLeaderboard();
        using Score = std::pair<std::string, std::int64_t>;
        // The double stores the leaderboard id first and the score second, the reverse of the
        // order in which ReportScore takes them.
        const std::vector<Score> expected = signedIn ? std::vector<Score>{{"best", 42}} : std::vector<Score>{};
        EXPECT_EQ(doubles.games->scores, expected) << signedIn;
        // Both screens share one counter, so a signed-in run gives 1 + 1 = 2.
        EXPECT_EQ(doubles.games->screensOpened, signedIn ? 2 : 0) << signedIn;
    }
}

// Reaches the bridge through the game's own win path instead of calling it, so it also covers the
// link between GameManager and the achievement.
TEST_F(ExtrasTest, WinningACampaignLevelReportsItsMap) {
    MakeBridge(kTable);
    Core::GameManager* manager = MakeSession(Core::GameType::Operation, {MakeWave(1, 0, 1)});
    Frame();
    // Map 7 is one of the two campaign maps with an entry in kTable; a map without one would give
    // an empty list.
    manager->currentMapID = 7;
    manager->WinLevel();
    EXPECT_EQ(doubles.games->reported, Ids{"level7"});
}

TEST_F(ExtrasTest, BuyingASkillReportsItsAchievement) {
    MakeBridge({{ArchievementType::UpgradeTurretPassiveSkil, "skill"}});
    // Stored before the selector is created, so the points are already there for anything it reads
    // while starting.
    engine::PlayerPrefs::SetInt("CoreSkillPoint", 2);
    auto* selector = engine::GameObject::Create("LevelSelector")->AddComponent<LevelSelector>();
    Frame();
    selector->selectedYesNo = 10;  // the first turret's damage
    selector->AreYouSure();
    EXPECT_EQ(doubles.games->reported, Ids{"skill"});
}

struct SurvivalCase {
    // The map played, the round the run ended on, and the stored levelReachedSurvival value.
    int map, round, stored;
    Ids reported;
};

class SurvivalAchievementTest : public ExtrasTest, public ::testing::WithParamInterface<SurvivalCase> {};

// The map number reaches the game through the scene name, the round through currentWave and the
// newest map through the player prefs, so all three must be in place before EndGame.
TEST_P(SurvivalAchievementTest, ALongRunOnTheNewestMapReportsIt) {
    const SurvivalCase c = GetParam();
    std::map<int, engine::SceneDefinition> list;
    // Map 3 gives the scene name "Level_Survival_03". The scene's builder does nothing, so the
    // test itself creates what it needs.
    list[4] = {"Level_Survival_0" + std::to_string(c.map), [] {}};
    engine::SceneManager::SetBuildList(std::move(list));
    ASSERT_TRUE(engine->LoadSceneNow(4));
    // SetUp provided the doubles before this scene was loaded, so they are handed over again
    // before the bridge starts.
    doubles.Provide(*engine);
    MakeBridge({{ArchievementType::CompleteSurvivalLevel1, "s1"},
                {ArchievementType::CompleteSurvivalLevel2, "s2"},
                {ArchievementType::CompleteSurvivalLevel3, "s3"}});
    engine::PlayerPrefs::SetInt("levelReachedSurvival", c.stored);
    Core::GameManager* manager = MakeSession(Core::GameType::Survival, {MakeWave(5, 1, 2)});
    Frame();
    // The round is set directly rather than played through.
    manager->currentWave = c.round;
    manager->EndGame();
    EXPECT_EQ(doubles.games->reported, c.reported);
}

// Round 20 is enough and round 19 is not. Round 25 on map 2 reports nothing when the stored map is
// 3, because map 2 is no longer the newest, and map 4 has no entry in the table.
INSTANTIATE_TEST_SUITE_P(Cases, SurvivalAchievementTest,
                         ::testing::Values(SurvivalCase{1, 20, 1, {"s1"}}, SurvivalCase{3, 22, 3, {"s3"}},
                                           SurvivalCase{2, 19, 2, {}}, SurvivalCase{2, 25, 3, {}},
                                           SurvivalCase{4, 30, 4, {}}),
                         [](const auto& info) {
                             return testsupport::CaseName("Map", info.param.map, "Round", info.param.round, "Stored",
                                                          info.param.stored);
                         });

struct IdsFileCase {
    const char* name;
    const char* text;
    // The expected return value of Load; it stays true for a file that parses as an object even
    // when some of its entries are unusable.
    bool read;
    std::size_t entries;
    const char* logged;  // a fragment of the report
};

void PrintTo(const IdsFileCase& c, std::ostream* out) { *out << c.name; }

class IdsFileTest : public ExtrasTest, public ::testing::WithParamInterface<IdsFileCase> {};

// The fixture clears the configured ids first, so the table size counts only what this text
// supplied.
TEST_P(IdsFileTest, ADamagedFileIsReportedAndLeavesNoEntry) {
    const IdsFileCase& c = GetParam();
    EXPECT_EQ(GPGSIds::Load(c.text, "achievements.json"), c.read);
    EXPECT_EQ(GPGSIds::AchievementTable().size(), c.entries);
    // A case fixes the wording but not the severity: the fragment may appear as an error or as a
    // warning.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged) || log.Contains(engine::LogLevel::Warning, c.logged));
}

// Text that is not a JSON object fails as a whole. Inside an object the damage stays local: with a
// number for one id and "c3" for another, the number is reported and skipped, which leaves one
// entry. An unknown name is reported and adds none.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdsFileTest,
    ::testing::Values(
        IdsFileCase{"NotJson", "{\"achievement_kill_zombie\": ", false, 0, "cannot be read"},
        IdsFileCase{"NotAnObject", "[\"achievement_kill_zombie\"]", false, 0, "not an object"},
        IdsFileCase{"OneIdGiven", "{\"achievement_kill_zombie\": \"k\"}", true, 1, "give no 'achievement_complete_level_1'"},
        IdsFileCase{"NumberForAnId", "{\"achievement_kill_zombie\": 5, \"achievement_complete_level_3\": \"c3\"}", true, 1,
                    "'achievement_kill_zombie' is not a text"},
        IdsFileCase{"UnknownName", "{\"achievement_kill_zombies\": \"k\"}", true, 0, "unknown name 'achievement_kill_zombies'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first load leaves one id and the second one fails. The empty list afterwards shows that a
// failed load also drops the ids of an earlier good one.
TEST_F(ExtrasTest, ABridgeAfterADamagedFileRunsWithNoAchievements) {
    GPGSIds::Load("{\"achievement_kill_zombie\": \"k\"}", "achievements.json");
    GPGSIds::Load("not json", "achievements.json");
    // Built by hand because MakeBridge would assign a table and hide what the bridge takes from
    // GPGSIds.
    auto* bridge = engine::GameObject::Create("PlayGamesManager")->AddComponent<PlayGamesManager>();
    Frame();
    EXPECT_TRUE(bridge->archievementLists.empty());
    bridge->UnlockAchievement(ArchievementType::FirstZombie);
    EXPECT_TRUE(doubles.games->reported.empty());
}

TEST_F(ExtrasTest, TheBuiltInIdsGiveEveryMilestoneAndTheLeaderboard) {
    // The game's own file, as the scenes read it.
    content::PlaceAchievementBridge();
    Frame();
    // Compares the number of entries with the number of milestone types, so a new type needs an id
    // in the built-in file as well.
    EXPECT_EQ(PlayGamesManager::Instance->archievementLists.size(), static_cast<std::size_t>(kArchievementTypeCount));
    EXPECT_FALSE(PlayGamesManager::Instance->leaderboardID.empty());
}

}  // namespace
