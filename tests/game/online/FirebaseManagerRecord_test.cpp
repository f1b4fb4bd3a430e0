// The cloud record: the conflict rule between the cloud and the progress store, what a pull
// stores, the account creation, the writes' guards, and records that are late, damaged or keyed
// by an id the database refuses.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using nlohmann::json;

using CloudRecordTest = OnlineTest;

struct ConflictCase {
    const char* name;
    json cloudLevel;  // null: the record has no level
    // Stored under "CoreXP", the key that the rule compares with the cloud's PlayerLevel.
    int localLevel;
    bool pushed;
};

class ConflictRuleTest : public OnlineTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictRuleTest, TheHigherLocalLevelIsPushedOtherwiseTheCloudIsPulled) {
    const ConflictCase& c = GetParam();
    // Gives the player a record even when the case has no level; without any record the account
    // would be created instead.
    database->tree["Users"]["u1"]["Email"] = "ada@example.org";
    // A null level leaves the field out of the record altogether.
    if (!c.cloudLevel.is_null()) database->tree["Users"]["u1"]["PlayerLevel"] = c.cloudLevel;
    PlayerPrefs::SetInt("CoreXP", c.localLevel);
    // A marker for the direction taken: a push carries the 4 to the cloud, while a pull overwrites
    // it with 0 because the cloud holds no upgrade record.
    PlayerPrefs::SetInt("MGTDamage", 4);
    // The user is signed in before the menu starts, so the rule runs as part of the start-up.
    auth->current = User("u1");
    StartMenu();
    EXPECT_EQ(log.Count(LogLevel::Info, "SetCloudDataToPlayerPref Called"), c.pushed ? 0 : 1);
    if (c.pushed) {
        // The push sends numbers as text, so a local level of 4 arrives as "4".
        EXPECT_EQ(Cloud("Users", "u1")["PlayerLevel"], std::to_string(c.localLevel));
        EXPECT_EQ(Cloud("UsersUpgrade", "u1")["MGTDamage"], "4");
    } else {
        // The fallback of -1 separates a stored 0 from a key that was never written.
        EXPECT_EQ(PlayerPrefs::GetInt("MGTDamage", -1), 0);
    }
}

// Against a cloud level of 3, a local 3 pulls and a local 4 pushes, so a tie goes to the cloud. A
// missing or unreadable cloud level counts as 1: a local 2 is then higher and pushes, while a
// local 1 ties and pulls. The cloud level may be text or a JSON number.
INSTANTIATE_TEST_SUITE_P(
    Levels, ConflictRuleTest,
    ::testing::Values(ConflictCase{"EqualLevelsPull", "3", 3, false}, ConflictCase{"HigherLocalPushes", "3", 4, true},
                      ConflictCase{"IntegerCloudLevelPulls", 3, 3, false},
                      ConflictCase{"MissingCloudLevelCountsAsOne", nullptr, 2, true},
                      ConflictCase{"MissingCloudLevelAgainstOnePulls", nullptr, 1, false},
                      ConflictCase{"TextCloudLevelCountsAsOne", "abc", 2, true}),
    CaseName<ConflictCase>);

// Pairs one field of the Users record with the key it is stored under, as the two names differ.
struct PullCase {
    const char* name;
    const char* field;
    json cloud;
    const char* storeKey;
    int stored;
};

class PullTest : public OnlineTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullTest, StoresTheCloudValueByItsRule) {
    const PullCase& c = GetParam();
    database->tree["Users"]["u1"]["Email"] = "ada@example.org";
    database->tree["Users"]["u1"][c.field] = c.cloud;
    auth->current = User("u1");
    StartMenu();
    // The fallback of -1 makes a field that was never stored fail, even where the expected value
    // is 0.
    EXPECT_EQ(PlayerPrefs::GetInt(c.storeKey, -1), c.stored);
}

// The two unlock levels are raised from 0 to 1, while the player level keeps its 0. Spaces and a
// plus sign are accepted, so " +7 " gives 7. Text that is not a whole number in int range counts
// as 0 rather than being cut or clamped: "2.5" does not become 2, and 99999999999, beyond the
// 32-bit limit of 2147483647, does not become that limit.
INSTANTIATE_TEST_SUITE_P(
    Fields, PullTest,
    ::testing::Values(PullCase{"UnlockLevelZeroIsStoredAsOne", "PlayerUnlockLevel", "0", "levelReached", 1},
                      PullCase{"SurvivalUnlockZeroIsStoredAsOne", "PlayerUnlockLevelSurvival", "0", "levelReachedSurvival", 1},
                      PullCase{"PlayerLevelZeroIsStoredAsZero", "PlayerLevel", "0", "CoreXP", 0},
                      PullCase{"PaddedNumberIsRead", "PlayerCurrentSkillPoint", " +7 ", "CoreSkillPoint", 7},
                      PullCase{"HugeNumberCountsAsZero", "PlayerCurrentSkillPoint", "99999999999", "CoreSkillPoint", 0},
                      PullCase{"HugeJsonNumberCountsAsZero", "PlayerCurrentSkillPoint", 1e30, "CoreSkillPoint", 0},
                      PullCase{"FractionCountsAsZero", "PlayerCurrentSkillPoint", "2.5", "CoreSkillPoint", 0},
                      PullCase{"NestedObjectCountsAsZero", "PlayerCurrentSkillPoint", json{{"a", 1}}, "CoreSkillPoint", 0}),
    CaseName<PullCase>);

struct FloatCase {
    const char* name;
    json cloud;
    float stored;
};

class ExperienceReadTest : public OnlineTest, public ::testing::WithParamInterface<FloatCase> {};

// Experience is the fractional value of the record, so it has its own reading rule next to the
// whole numbers above.
TEST_P(ExperienceReadTest, ReadsAPointOrACommaAndCountsJunkAsZero) {
    database->tree["Users"]["u1"]["Email"] = "ada@example.org";
    database->tree["Users"]["u1"]["PlayerCurrentXP"] = GetParam().cloud;
    auth->current = User("u1");
    StartMenu();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CoreCurrentXP", -1.0f), GetParam().stored);
}

// "12.5" and "12,5" both give 12.5, but "12,5.1" mixes the two marks and counts as 0. "inf" must
// be turned away explicitly, since the standard float parsers accept it as a number.
INSTANTIATE_TEST_SUITE_P(Texts, ExperienceReadTest,
                         ::testing::Values(FloatCase{"Point", "12.5", 12.5f}, FloatCase{"Comma", "12,5", 12.5f},
                                           FloatCase{"Integer", 40, 40.0f}, FloatCase{"Junk", "12,5.1", 0.0f},
                                           FloatCase{"Infinity", "inf", 0.0f}),
                         CaseName<FloatCase>);

// The record has no level and counts as 1, so the local level 5 makes this a push. The experience
// goes out as "12.5", with a point.
TEST_F(CloudRecordTest, APushWritesExperienceWithAPoint) {
    database->tree["Users"]["u1"]["Email"] = "ada@example.org";
    PlayerPrefs::SetInt("CoreXP", 5);
    PlayerPrefs::SetFloat("CoreCurrentXP", 12.5f);
    auth->current = User("u1");
    StartMenu();
    EXPECT_EQ(Cloud("Users", "u1")["PlayerCurrentXP"], "12.5");
}

struct MalformedCase {
    const char* name;
    // Replaces the whole database, not just the player's record, so a case can damage the public
    // nodes too.
    json tree;
};

class MalformedRecordTest : public OnlineTest, public ::testing::WithParamInterface<MalformedCase> {};

// The start-up must get through each tree to the end: the start button is usable afterwards, and
// the store holds the lowest unlock level of 1 and an upgrade of 0 instead of the -1 fallback.
TEST_P(MalformedRecordTest, NeverCrashesAndStoresDefaults) {
    database->tree = GetParam().tree;
    auth->current = User("u1");
    StartMenu();
    EXPECT_TRUE(startButton->interactable);
    EXPECT_EQ(PlayerPrefs::GetInt("levelReached", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("STRange", -1), 0);
    // Looks into the nickname index as well, which one case replaces with a number and others
    // leave out.
    EXPECT_FALSE(manager->CheckNickName("Nobody"));
}

// The damage sits at a different depth in each case: in the fields, in the player's records, in
// the public nodes, and in a tree with no nodes at all. Brace lists of name and value pairs become
// JSON objects here.
INSTANTIATE_TEST_SUITE_P(
    Records, MalformedRecordTest,
    ::testing::Values(
        MalformedCase{"TextWhereNumbersGo",
                      json{{"Users", {{"u1", {{"Email", "a"}, {"PlayerUnlockLevel", "one"}, {"PlayerLevel", "x"}}}}},
                           {"UsersUpgrade", {{"u1", {{"STRange", "max"}}}}}}},
        MalformedCase{"RecordIsANumber", json{{"Users", {{"u1", 42}}}, {"UsersUpgrade", {{"u1", "nothing"}}}}},
        MalformedCase{"PublicNodesAreTexts", json{{"Users", {{"u1", {{"Email", "a"}}}}}, {"LeaderBoard", "x"}, {"NickNames", 5}}},
        MalformedCase{"NoNodesAtAll", json::object()}),
    CaseName<MalformedCase>);

using AccountTest = OnlineTest;

// A sign-in that arrives before any data must wait for it. Treating "not read yet" as "no record"
// would create a new account over the existing one and reset its level from 7 to 1.
TEST_F(AccountTest, ALateSnapshotNeverTakesAnExistingRecordForMissing) {
    database->tree["Users"]["u1"] = {{"Email", "ada@example.org"}, {"GivenName", "Ada"}, {"PlayerLevel", "7"}};
    // Set before the menu starts, so the start-up read is held back too.
    database->holdReads = true;
    StartMenu();
    SignInOnMenu(User("u1"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Player not found"));
    database->ReleaseReads();  // the start-up read, then the player's own record
    // Frames let the waiting coroutines notice the first answer and ask for the player's record,
    // which is held in turn until the second release.
    Frame(10);
    database->ReleaseReads();
    Frame(10);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Player found. Start Data synchronize"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Player not found"));
    // Level and given name are unchanged, which rules out that the creation ran at any point.
    EXPECT_EQ(Cloud("Users", "u1")["PlayerLevel"], "7");
    EXPECT_EQ(Cloud("Users", "u1")["GivenName"], "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", -1), 7);
}

TEST_F(AccountTest, AnUnreadableRecordIsLeftAloneAtSignIn) {
    database->tree["Users"]["u1"] = {{"Email", "ada@example.org"}, {"PlayerLevel", "7"}};
    StartMenu();
    // Set after StartMenu, so the start-up read succeeds and only the reads of the sign-in fail. A
    // failed read says nothing about whether the record exists, so no account may be created from
    // it.
    database->failReads = true;
    SignInOnMenu(User("u1"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Player not found"));
    EXPECT_EQ(Cloud("Users", "u1")["PlayerLevel"], "7");
}

// Covers the order in which the sign-in result arrives before the state notification: the manager
// has to take the user from the result, or the data sync would find nobody signed in.
TEST_F(AccountTest, TheUserComesFromTheSignInWhenTheNotificationIsLate) {
    database->tree["Users"]["u1"] = {{"Email", "ada@example.org"}, {"PlayerLevel", "4"}};
    StartMenu();
    auth->notifyFirst = false;
    SignInOnMenu(User("u1"));
    ASSERT_NE(manager->user, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Player found. Start Data synchronize"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Database Error: User not found."));
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", -1), 4);
    // The late notification finds the same user: no second welcome.
    auth->stateChanged().Raise();
    // Raising the notification by hand afterwards leaves the manager with the same user.
    EXPECT_EQ(manager->user->userId, "u1");
}

struct NameSplitCase {
    const char* name;
    const char* displayName;
    const char* given;
    const char* family;
};

class NameSplitTest : public OnlineTest, public ::testing::WithParamInterface<NameSplitCase> {};

// The database starts without a record for this user, so the sign-in takes the creation path,
// which fills the Users, UsersUpgrade and LeaderBoard nodes and opens the nickname panel.
TEST_P(NameSplitTest, ANewPlayersRecordSplitsTheDisplayNameAtItsFirstSpace) {
    const NameSplitCase& c = GetParam();
    StartMenu();
    SignInOnMenu(User("u1", c.displayName));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Player not found. Create a new Player Data to Firebase Database"));
    EXPECT_EQ(Cloud("Users", "u1")["GivenName"], c.given);
    EXPECT_EQ(Cloud("Users", "u1")["FamilyName"], c.family);
    // Until a nickname is chosen, the leaderboard shows the given name.
    EXPECT_EQ(Cloud("LeaderBoard", "u1")["PlayerName"], c.given);
    // The creation writes its defaults as JSON numbers, while pushes and single field writes send
    // text. Code that reads these fields has to accept both.
    EXPECT_EQ(Cloud("Users", "u1")["PlayerLevel"], 1);
    EXPECT_EQ(Cloud("UsersUpgrade", "u1")["STRange"], 0);
    EXPECT_EQ(Cloud("LeaderBoard", "u1")["HIGHEST_ROUND_5"], 1);
    EXPECT_TRUE(nickNameArea->activeSelf());
}

// With three words, everything after the first space becomes the family name. A leading space does
// not split: " Ada" stays whole as the given name, space included, instead of leaving that name
// empty.
INSTANTIATE_TEST_SUITE_P(Names, NameSplitTest,
                         ::testing::Values(NameSplitCase{"OneWord", "Ada", "Ada", ""},
                                           NameSplitCase{"TwoWords", "Ada Lovelace", "Ada", "Lovelace"},
                                           NameSplitCase{"ThreeWords", "Ada King Lovelace", "Ada", "King Lovelace"},
                                           NameSplitCase{"LeadingSpace", " Ada", " Ada", ""}),
                         CaseName<NameSplitCase>);

struct WriteGuardCase {
    const char* name;
    bool online;
    bool signedIn;
    // The line that must appear exactly once, so the two refusals can be told apart.
    const char* logLine;
};

class WriteGuardTest : public OnlineTest, public ::testing::WithParamInterface<WriteGuardCase> {};

TEST_P(WriteGuardTest, AFieldWriteIsNotSentAndSaysWhy) {
    if (GetParam().signedIn) auth->current = User("u1");
    StartMenu();
    // The network is cut only after the menu has started, so the start-up runs as usual and the
    // guard is met by the field write alone.
    engine::Application::SetNetworkReachable(GetParam().online);
    // A full copy of the tree, so a stray write to any node would show in the comparison.
    const json before = database->tree;
    // Start-up may log the same line, so the log is emptied to count only what the write adds.
    log.Clear();
    manager->SetDataToDataBase(DatabaseType::LeaderBoard, DatabaseSubType::HIGHEST_ROUND, "12");
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Info, GetParam().logLine), 1);
    EXPECT_EQ(database->tree, before);
    // The lookup is refused under the same conditions. It comes after the count because it may log
    // the line again.
    EXPECT_FALSE(manager->GetDataToDataBase(DatabaseType::Users, DatabaseSubType::Email).has_value());
}

// Each case fails one condition and meets the other: offline but signed in, or online but signed
// out.
INSTANTIATE_TEST_SUITE_P(Guards, WriteGuardTest,
                         ::testing::Values(WriteGuardCase{"Offline", false, true, "No Connection"},
                                           WriteGuardCase{"SignedOut", true, false, "Database Error: User not found."}),
                         CaseName<WriteGuardCase>);

// The value stays the text it was given as; "12" is not turned into a number on the way.
TEST_F(CloudRecordTest, AFieldWriteSendsText) {
    auth->current = User("u1");
    StartMenu();
    manager->SetDataToDataBase(DatabaseType::LeaderBoard, DatabaseSubType::HIGHEST_ROUND_3, "12");
    EXPECT_EQ(Cloud("LeaderBoard", "u1")["HIGHEST_ROUND_3"], "12");
}

// The result of a lookup also stays in the manager's getValue. A lookup that finds nothing has to
// clear it, or the e-mail of the first call would come back as the nickname.
TEST_F(CloudRecordTest, ALookupOfAMissingFieldGivesNoneAfterOneThatFoundAnother) {
    database->tree["Users"]["u1"] = {{"Email", "ada@example.org"}};
    auth->current = User("u1");
    StartMenu();
    EXPECT_EQ(manager->GetDataToDataBase(DatabaseType::Users, DatabaseSubType::Email), "ada@example.org");
    EXPECT_FALSE(manager->GetDataToDataBase(DatabaseType::Users, DatabaseSubType::NickName).has_value());
    EXPECT_FALSE(manager->getValue.has_value());
}

// The slash and the dot are not allowed in a Realtime Database key, and the user id is the key of
// the player's records. Both the field write and the full push have to stop before they touch the
// tree.
TEST_F(CloudRecordTest, AUserIdTheDatabaseRefusesIsHandledWithoutWriting) {
    auth->current = User("bad/id.1");
    StartMenu();
    // Drops what the start-up logged, so the warning has to come from one of the two writes below.
    log.Clear();
    manager->SetDataToDataBase(DatabaseType::Users, DatabaseSubType::PlayerLevel, "3");
    manager->SetPlayerPrefsToCloud();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the user id cannot name a record"));
    EXPECT_FALSE(database->tree.contains("Users"));
    // The refused id must not leave the player stuck on the menu.
    EXPECT_TRUE(startButton->interactable);
}

}  // namespace
}  // namespace onlinetest

namespace onlinetest {
namespace {

// Any component may run the read on itself, as the HUD does.
class ReadOwner : public engine::Component {};

// The read runs as a coroutine of another object, and destroying that object ends it halfway. The
// manager must not go on treating this read as pending, or the sign-in that follows would wait for
// an answer nobody will deliver.
TEST_F(AccountTest, AReadWhoseOwnerGoesAwayDoesNotBlockTheNextSignIn) {
    database->tree["Users"]["u1"] = {{"Email", "ada@example.org"}, {"PlayerLevel", "5"}};
    StartMenu();
    // Set after StartMenu, so the start-up read is complete and only the owner's read is left
    // hanging.
    database->holdReads = true;
    auto* owner = engine::GameObject::Create("ReadOwner")->AddComponent<ReadOwner>();
    owner->StartCoroutine(manager->GetDataBaseSnapShot());
    engine::Object::Destroy(&owner->gameObject());
    Frame(2);
    // New reads are answered again, while the abandoned one is never released; the sign-in has to
    // succeed with a read of its own.
    database->holdReads = false;
    SignInOnMenu(User("u1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Player found. Start Data synchronize"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CoreXP", -1), 5);
}

// Being offline must end the read as failed instead of leaving it pending, so that waiting code
// can tell the two apart. No frame runs before the checks: the outcome has to be known by the time
// StartCoroutine returns.
TEST_F(AccountTest, AReadWhileOfflineCountsAsFailed) {
    StartMenu();
    engine::Application::SetNetworkReachable(false);
    auto* owner = engine::GameObject::Create("ReadOwner")->AddComponent<ReadOwner>();
    owner->StartCoroutine(manager->GetDataBaseSnapShot());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No Connection"));
    EXPECT_TRUE(manager->snapshotReadFailed());
    // A failed read must not count as a ready snapshot, or lookups would go on with data that
    // never came.
    EXPECT_FALSE(manager->isSnapShotReady);
}

}  // namespace
}  // namespace onlinetest
