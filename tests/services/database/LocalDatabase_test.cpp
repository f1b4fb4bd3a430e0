// The local realtime database: what is written reads back (also after a restart), children come
// in the database's key order, a damaged file is kept aside, and odd values never crash a read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "services/database/DatabaseError.h"
#include "services/database/LocalDatabase.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using servicestest::Await;
using services::DataSnapshot;
using services::LocalDatabase;

// Runs LocalDatabase in the fixture's folder through its references, with Await to wait for tasks.
// Open() makes a new instance on the same folder, so opening again after the first has gone stands
// for a restart; ReadAt and Wrote fold the wait and the success check into one call. Damage is
// made by hand, with a file stream or with SQLite directly, before the database is opened, and is
// then looked for in the log. OddValue adds a table of values written over a known one.
class LocalDatabaseTest : public servicestest::ServicesTest {
protected:
    std::shared_ptr<LocalDatabase> Open() { return std::make_shared<LocalDatabase>(folder.path()); }

    static DataSnapshot ReadAt(services::DatabaseReference reference) {
        const auto read = reference.GetValue();
        EXPECT_TRUE(Await(read));
        EXPECT_TRUE(read.IsSucceeded());
        return read.Result();
    }
    // The ASSERT macros return from this helper only, so a failed write marks the test as failed
    // but the caller goes on.
    static void Wrote(const services::Task<services::Done>& write) {
        ASSERT_TRUE(Await(write));
        ASSERT_TRUE(write.IsSucceeded()) << (write.Failure() ? write.Failure()->ToString() : "cancelled");
    }
    static std::vector<std::string> Keys(const DataSnapshot& snapshot) {
        std::vector<std::string> keys;
        for (const DataSnapshot& child : snapshot.children()) keys.push_back(child.key());
        return keys;
    }
};

TEST_F(LocalDatabaseTest, UpdateChildrenKeepsTheOtherChildrenAndSurvivesARestart) {
    {
        auto database = Open();
        const auto user = database->Root().Child("Users").Child("u1");
        Wrote(user.SetValue({{"Email", "ada@example.org"}, {"PlayerLevel", "3"}}));
        // Level 3 becomes 4 and the XP is added, while Email, not named here, has to stay.
        Wrote(user.UpdateChildren({{"PlayerLevel", "4"}, {"PlayerCurrentXP", "12.5"}}));
        Wrote(database->Root().Child("LeaderBoard").Child("u1").SetValue({{"Map1", 12}}));
    }
    auto reopened = Open();
    const DataSnapshot user = ReadAt(reopened->Reference("Users/u1"));
    EXPECT_EQ(user.key(), "u1");
    EXPECT_EQ(user.Child("Email").ValueAsText(), "ada@example.org");
    EXPECT_EQ(user.Child("PlayerLevel").ValueAsText(), "4");
    EXPECT_EQ(user.Child("PlayerCurrentXP").ValueAsText(), "12.5");
    const DataSnapshot root = ReadAt(reopened->Root());
    // LeaderBoard was written last yet comes first: children follow key order, not write order.
    EXPECT_EQ(Keys(root), (std::vector<std::string>{"LeaderBoard", "Users"}));
    EXPECT_EQ(root.Child("LeaderBoard").Child("u1").Child("Map1").ValueAsInt(), 12);
}

TEST_F(LocalDatabaseTest, ARunThatNeverCallsItLeavesNoFile) {
    // Opens and drops the database with no read or write between, as the file is to be made by the
    // first call.
    Open().reset();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / LocalDatabase::kFileName));
}

TEST_F(LocalDatabaseTest, ChildrenComeInKeyOrder) {
    auto database = Open();
    Wrote(database->Root().Child("Scores").SetValue({{"b", 1}, {"10", 2}, {"a", 3}, {"9", 4}}));
    // 9 before 10 shows integer keys compared by value; as text, "10" would come first.
    EXPECT_EQ(Keys(ReadAt(database->Root().Child("Scores"))), (std::vector<std::string>{"9", "10", "a", "b"}));
}

TEST_F(LocalDatabaseTest, SettingNullRemovesTheNodeAndEmptyParents) {
    auto database = Open();
    Wrote(database->Reference("Users/u1/Email").SetValue("x"));
    Wrote(database->Reference("Users/u1/Email").SetValue(nullptr));
    const DataSnapshot root = ReadAt(database->Root());
    // Email was the only value below Users, so removing it empties u1 and then Users, and neither
    // may remain as an empty node.
    EXPECT_FALSE(root.HasChild("Users"));
    EXPECT_FALSE(ReadAt(database->Reference("Users/u1")).exists());
}

TEST_F(LocalDatabaseTest, WritesAndReadsKeepTheirOrder) {
    auto database = Open();
    const auto level = database->Reference("Users/u1/PlayerLevel");
    // Nobody waits for these two writes; the read requested after them must still see the second.
    level.SetValue("1");
    level.SetValue("2");
    EXPECT_EQ(ReadAt(level).ValueAsText(), "2");
}

TEST_F(LocalDatabaseTest, ADamagedFileIsKeptAsideAndAFreshOneStarted) {
    {
        std::ofstream file(folder.path() / LocalDatabase::kFileName, std::ios::binary);
        file << "this is not a database, but it is somebody's data";
    }
    auto database = Open();
    Wrote(database->Reference("Users/u1/Email").SetValue("fresh"));
    EXPECT_EQ(ReadAt(database->Reference("Users/u1/Email")).ValueAsText(), "fresh");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged")) << "no error line";
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // rfind with position 0 tests the prefix only, so the fresh database file is passed over.
        if (entry.path().filename().string().rfind("online-database.db.damaged-", 0) != 0) continue;
        ++aside;
        std::ifstream kept(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "this is not a database, but it is somebody's data");
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(LocalDatabaseTest, ARowThatIsNotJsonCountsAsDamage) {
    ReadAt(Open()->Root());  // the first call makes the file
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / LocalDatabase::kFileName).c_str(), &db), SQLITE_OK);
    // Puts in a row behind LocalDatabase's back, with a value cut off after its opening brace. The
    // read above has to come first, since it makes the nodes table that this fills.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO nodes VALUES('Users', '{broken')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto database = Open();
    // The broken row does not fail the read: ReadAt still expects success, and the root simply
    // reads as absent.
    EXPECT_FALSE(ReadAt(database->Root()).exists());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Users\" is not valid JSON"));
}

// Odd values that reach the database: stored ones read back as text (never a crash); values it
// cannot hold are refused with InvalidValue and change nothing.
struct ValueCase {
    const char* name;
    nlohmann::json value;
    bool stored;
    std::string text;           // ValueAsText after a read, when stored
    std::optional<std::int64_t> number;  // ValueAsInt after a read, when stored
    services::DatabaseError refusedWith = services::DatabaseError::InvalidValue;  // when not stored
};

// {"n": {"n": ... "leaf"}}, `depth` levels in all, built in place (copying a deep value recurses).
nlohmann::json Nested(int depth) {
    nlohmann::json root;
    nlohmann::json* node = &root;
    // Indexing a null json value turns it into an object, so each turn adds one level. Nested(1)
    // is just "leaf" and Nested(3) is {"n":{"n":"leaf"}}.
    for (int i = 1; i < depth; ++i) node = &(*node)["n"];
    *node = "leaf";
    return root;
}

// Takes WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the fixture's own.
class OddValue : public LocalDatabaseTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(OddValue, ReadsAsTextOrIsRefused) {
    auto database = Open();
    const auto field = database->Reference("Users/u1/PlayerLevel");
    // A known value to compare with: a refused write has to leave this 1 in place.
    Wrote(field.SetValue("1"));
    const auto write = field.SetValue(GetParam().value);
    ASSERT_TRUE(Await(write));
    const DataSnapshot read = ReadAt(field);
    if (!GetParam().stored) {
        ASSERT_TRUE(write.IsFaulted());
        EXPECT_EQ(write.Failure()->FirstInner()->code, static_cast<int>(GetParam().refusedWith));
        EXPECT_EQ(read.ValueAsText(), "1");
        return;
    }
    ASSERT_TRUE(write.IsSucceeded()) << write.Failure()->ToString();
    EXPECT_EQ(read.ValueAsText(), GetParam().text);
    EXPECT_EQ(read.ValueAsInt(), GetParam().number);
}

// Text is not parsed into a number: "12" has no ValueAsInt, the number 12 has. 12.5 has none since
// it is not whole, and 18446744073709551615 has none since it is above the int64 limit of
// 9223372036854775807, which itself still fits. Depth counts the leaf too: Nested(32), 31 objects
// around the text, is the deepest one stored, and Nested(33) is refused.
const ValueCase kOddValues[] = {
    {"TextWhereANumberGoes", "twelve", true, "twelve", std::nullopt},
    {"NumberAsText", "12", true, "12", std::nullopt},
    {"WholeNumber", 12, true, "12", 12},
    {"Fraction", 12.5, true, "12.5", std::nullopt},
    {"HugeUnsigned", std::numeric_limits<std::uint64_t>::max(), true, "18446744073709551615", std::nullopt},
    {"HugeFloat", 1e300, true, "1e+300", std::nullopt},
    {"LargestInt64", std::numeric_limits<std::int64_t>::max(), true, "9223372036854775807",
     std::numeric_limits<std::int64_t>::max()},
    {"NestedToTheLimit", Nested(32), true, Nested(32).dump(), std::nullopt},
    {"NestedTooDeep", Nested(33), false, "", std::nullopt},
    {"NestedVeryDeep", Nested(2000), false, "", std::nullopt},
    {"InvalidUtf8", "\xff\xfe", false, "", std::nullopt},
    {"InvalidUtf8Inside", nlohmann::json{{"a", "ok\xc3"}}, false, "", std::nullopt},
    {"RefusedMemberKey", nlohmann::json{{"a.b", 1}}, false, "", std::nullopt, services::DatabaseError::InvalidKey},
    {"NotANumber", std::nan(""), false, "", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Values, OddValue, ::testing::ValuesIn(kOddValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
