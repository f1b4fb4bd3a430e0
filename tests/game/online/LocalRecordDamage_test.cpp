// Damaged cloud records as the local database keeps them, met by the whole online flow: the pull
// into the progress store, the lookups, the leaderboard and the nickname check. Nothing crashes,
// nothing outside its range lands in the store, and what could not be read leaves the device's
// own value alone where the store has one to keep.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

#include "engine/prefs/PlayerPrefs.h"
#include "services/database/DatabaseKey.h"
#include "services/database/LocalDatabase.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using engine::PlayerPrefs;
using nlohmann::json;

// Nested `depth` arrays deep around a number.
json Nested(int depth) {
    json value = 7;
    // Each pass wraps the value in a one-element array, so a depth of 2 gives [[7]].
    for (int i = 0; i < depth; ++i) value = json::array({value});
    return value;
}

// Runs the online flow on a real LocalDatabase in a temporary folder instead of the in-memory
// fake. That database works on its own worker, so tests must let it go idle and then run a frame
// before they look at results.
class LocalRecordTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The process id and test name keep test processes running side by side out of each
        // other's folder. The name of a parameterised test contains a slash, which adds a level to
        // the path, so create_directories is needed.
        folder_ = std::filesystem::temp_directory_path() /
                  ("core-defense-records-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        local_ = std::make_shared<services::LocalDatabase>(folder_);
        // The base set-up must have run, since it provides the engine. The swap must also come
        // before StartMenu, or start-up would read from the fake.
        engine->Service<services::OnlineServices>().database = local_;
    }
    void TearDown() override {
        manager = nullptr;
        OnlineTest::TearDown();
        // The fixture gives up its reference after the base teardown and before the folder is
        // removed, so it no longer holds the database when the files are deleted.
        local_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Writes each top-level node straight into the local database, bypassing the client's checks.
    void Seed(const json& tree) {
        for (const auto& [node, value] : tree.items()) local_->Write({node}, value);
        // Writes are queued for the worker; waiting here makes sure the records are stored before
        // start-up reads them.
        local_->WaitIdle();
    }

    // The menu with its start-up, waiting for the database's worker between frames.
    void StartMenuOnLocalDatabase() {
        StartMenu();
        // WaitIdle lets the worker finish and the frame lets the game take up the result. The
        // limit of 20 rounds means that a snapshot which never gets ready ends in a failed
        // assertion and not in an endless loop.
        for (int i = 0; i < 20 && !manager->isSnapShotReady; ++i) {
            local_->WaitIdle();
            Frame();
        }
        local_->WaitIdle();
        Frame(5);
    }

    std::filesystem::path folder_;
    std::shared_ptr<services::LocalDatabase> local_;
};

struct DamageCase {
    const char* name;
    json users;    // Users/u1 beside a readable level of 3 (so the cloud side wins and is pulled)
    json upgrade;  // UsersUpgrade/u1
    json board;    // LeaderBoard
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedRecordTest : public LocalRecordTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRecordTest, ThePullKeepsEveryValueInItsRange) {
    const DamageCase& c = GetParam();
    json users = c.users;
    // Added to a copy, because the parameter is const. The readable level of 3 lets the cloud win,
    // so the damaged fields beside it really go through the pull.
    users["Email"] = "ada@example.org";
    users["PlayerLevel"] = "3";
    Seed({{"Users", {{"u1", users}}}, {"UsersUpgrade", {{"u1", c.upgrade}}}, {"LeaderBoard", c.board}});
    // Gives the device a nickname of its own before the pull, so there is a sound value to keep
    // when the cloud's is broken.
    PlayerPrefs::SetString("PlayerNickName", "Ada");
    auth->current = User("u1");
    StartMenuOnLocalDatabase();

    ASSERT_TRUE(manager->isSnapShotReady);
    EXPECT_TRUE(startButton->interactable);
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", -1), 3) << "the readable level was pulled";
    // The default of -1 lies below every lower limit checked here, so a key that was never written
    // fails too.
    EXPECT_GE(PlayerPrefs::GetInt("levelReached", -1), 1);
    EXPECT_GE(PlayerPrefs::GetInt("levelReachedSurvival", -1), 1);
    EXPECT_GE(PlayerPrefs::GetInt("CoreSkillPoint", -1), 0);
    EXPECT_GE(PlayerPrefs::GetInt("STRange", -1), 0);
    const float experience = PlayerPrefs::GetFloat("CoreCurrentXP", -1.0f);
    // NaN fails the first comparison and infinity the second. This matters for 1e300, which is
    // beyond the range of a float.
    EXPECT_TRUE(experience >= 0.0f && experience < std::numeric_limits<float>::infinity()) << experience;
    const std::string nick = PlayerPrefs::GetString("PlayerNickName", "");
    EXPECT_TRUE(services::IsValidUtf8(nick)) << "no broken text reaches the store";
    // The lookups, the leaderboard and the nickname check on the same snapshot.
    manager->GetDataToDataBase(DatabaseType::Users, DatabaseSubType::NickName);
    // The results of both lookups are ignored on purpose: they only have to get through the
    // damaged values without crashing.
    manager->GetDataToDataBase(DatabaseType::UsersUpgrade, DatabaseSubType::STRange);
    manager->GetLeaderBoardData(DatabaseSubType::HIGHEST_ROUND);
    for (const FirebaseUsers& entry : manager->leaderBoardList) EXPECT_TRUE(services::IsValidUtf8(entry.PlayerName()));
    EXPECT_FALSE(manager->CheckNickName("Nobody"));
    // The bytes 0xFF and 0xFE never occur in UTF-8. Only surviving the call counts, so the answer
    // is not checked.
    manager->CheckNickName("\xff\xfe");
}

// An empty board for cases whose damage lies elsewhere, as opposed to the null board of
// MissingNodes.
const json kNoBoard = json::object();

// 9223372036854775808 is one more than a signed 64-bit integer can hold and -9223372036854775809
// one less, given both as number and as text. In "1\xc3" the last byte begins a two-byte character
// that never ends, so a valid digit stands before broken text. MissingNodes still gets its email
// and level from the test body.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    ::testing::Values(
        DamageCase{"TextWhereNumbersGo", {{"PlayerUnlockLevel", "one"}, {"PlayerCurrentXP", "lots"}}, {{"STRange", "max"}}, kNoBoard},
        DamageCase{"HugeFloats", {{"PlayerUnlockLevel", 1e300}, {"PlayerCurrentXP", 1e300}}, {{"STRange", -1e300}}, kNoBoard},
        DamageCase{"TwoToTheSixtyThree",
                   {{"PlayerCurrentSkillPoint", 9223372036854775808ULL}, {"PlayerUnlockLevelSurvival", "9223372036854775808"}},
                   {{"STRange", "-9223372036854775809"}}, kNoBoard},
        DamageCase{"NegativeCounts",
                   {{"PlayerCurrentSkillPoint", "-5"}, {"PlayerUnlockLevel", "-3"}, {"PlayerCurrentXP", "-12.5"}},
                   {{"STRange", "-2"}}, kNoBoard},
        DamageCase{"DeepNesting", {{"PlayerCurrentSkillPoint", Nested(200)}}, {{"STRange", Nested(200)}},
                   {{"u2", Nested(200)}}},
        DamageCase{"InvalidUtf8",
                   {{"NickName", "Ad\xff\xfe"}, {"PlayerCurrentXP", "1\xc3"}},
                   {{"STRange", "\xc3"}},
                   {{"u2", {{"PlayerName", "Gr\xc3"}, {"HIGHEST_ROUND", "12"}}}}},
        DamageCase{"MissingNodes", json::object(), json(nullptr), json(nullptr)}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

struct UserIdCase {
    const char* name;
    const char* userId;
};

void PrintTo(const UserIdCase& c, std::ostream* out) { *out << c.name; }

class UnsafeUserIdTest : public LocalRecordTest, public ::testing::WithParamInterface<UserIdCase> {};

TEST_P(UnsafeUserIdTest, NamesNoRecordAndWritesNothing) {
    // The other record has level 9 against the device's 4, so pulling it by mistake would show as
    // a changed CoreXP.
    Seed({{"Users", {{"other", {{"Email", "grace@example.org"}, {"PlayerLevel", "9"}}}}}});
    PlayerPrefs::SetInt("CoreXP", 4);
    auth->current = User(GetParam().userId);
    StartMenuOnLocalDatabase();
    // Both ways of writing are tried, a single field and the whole progress, because each has to
    // refuse the id.
    manager->SetDataToDataBase(DatabaseType::Users, DatabaseSubType::PlayerLevel, "3");
    manager->SetPlayerPrefsToCloud();
    local_->WaitIdle();
    Frame();
    EXPECT_TRUE(startButton->interactable);
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", -1), 4) << "another record was not pulled";
    // The empty path reads the whole tree, so the comparison below notices a write at any place,
    // not only under Users. The result is there only after the wait and the frame.
    const auto tree = local_->Read({});
    local_->WaitIdle();
    Frame();
    ASSERT_TRUE(tree.IsSucceeded());
    EXPECT_EQ(tree.Result().value(), json({{"Users", {{"other", {{"Email", "grace@example.org"}, {"PlayerLevel", "9"}}}}}}))
        << "nothing written anywhere";
}

// Placed behind "Users/", each id would name something other than one player's record: the dots
// are steps within a path, a slash adds a level, and the empty id leaves the Users node itself.
INSTANTIATE_TEST_SUITE_P(Ids, UnsafeUserIdTest,
                         ::testing::Values(UserIdCase{"DotDot", ".."}, UserIdCase{"Slash", "a/b"},
                                           UserIdCase{"SlashDotDot", "../other"}, UserIdCase{"Dot", "."},
                                           UserIdCase{"Empty", ""}),
                         [](const ::testing::TestParamInfo<UserIdCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace onlinetest
