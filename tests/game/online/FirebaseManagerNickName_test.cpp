// The nickname panel: lengths in UTF-16 units, nicknames already taken (the player's own
// included, letter case counted), the empty entry, and the public index a new nickname joins.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using engine::LogLevel;

// Closed and Accepted both close the panel; they differ in whether the record changes. The other
// three keep it open, each with its own message.
enum class Outcome { Closed, TooShort, TooLong, Taken, Accepted };

struct NickNameCase {
    const char* name;
    const char* entry;
    Outcome outcome;
};

class NickNameTest : public OnlineTest, public ::testing::WithParamInterface<NickNameCase> {
protected:
    // The records and the signed-in user are put in place before StartMenu, so the menu starts
    // with a player who already has a nickname. The panel is then opened by hand.
    void SetUp() override {
        OnlineTest::SetUp();
        database->tree["Users"]["u1"] = {{"Email", "ada@example.org"}, {"NickName", "AdaTheFirst"}};
        // The index maps a nickname to the id of its owner. One entry belongs to the player under
        // test and one to somebody else, which gives both kinds of taken name.
        database->tree["NickNames"]["AdaTheFirst"] = "u1";
        database->tree["NickNames"]["Grace"] = "u2";
        auth->current = User("u1");
        StartMenu();
        nickNameArea->SetActive(true);
    }
};

TEST_P(NickNameTest, TheConfirmButtonShowsTheRightOutcome) {
    const NickNameCase& c = GetParam();
    nickInput->SetText(c.entry);
    manager->But_NickName();
    Frame();
    // The three messages are checked in every case, so one that shows up beside the right one
    // fails the test as well.
    EXPECT_EQ(tooShort->activeSelf(), c.outcome == Outcome::TooShort);
    EXPECT_EQ(tooLong->activeSelf(), c.outcome == Outcome::TooLong);
    EXPECT_EQ(taken->activeSelf(), c.outcome == Outcome::Taken);
    const bool closed = c.outcome == Outcome::Closed || c.outcome == Outcome::Accepted;
    EXPECT_EQ(nickNameArea->activeSelf(), !closed);
    // Only an accepted nickname replaces the record's.
    EXPECT_EQ(Cloud("Users", "u1")["NickName"], c.outcome == Outcome::Accepted ? c.entry : "AdaTheFirst");
    // An accepted nickname lands in three places: the user's record, the leaderboard and the
    // index, where it points back to the user id.
    if (c.outcome == Outcome::Accepted) {
        EXPECT_EQ(Cloud("LeaderBoard", "u1")["PlayerName"], c.entry);
        EXPECT_EQ(database->tree["NickNames"][c.entry], "u1");
    }
}

// Lengths count UTF-16 units: "😀" is two of them.
INSTANTIATE_TEST_SUITE_P(
    Entries, NickNameTest,
    ::testing::Values(NickNameCase{"EmptyClosesThePanel", "", Outcome::Closed},
                      NickNameCase{"ThreeUnitsTooShort", "Bob", Outcome::TooShort},
                      NickNameCase{"FourUnitsAccepted", "Bobo", Outcome::Accepted},
                      NickNameCase{"FourUnitsWithAPairAccepted", "ab\xF0\x9F\x98\x80", Outcome::Accepted},
                      NickNameCase{"SixteenUnitsAccepted", "abcdefghijklmnop", Outcome::Accepted},
                      NickNameCase{"SeventeenUnitsTooLong", "abcdefghijklmnopq", Outcome::TooLong},
                      NickNameCase{"SeventeenUnitsWithPairsTooLong",
                                   "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                                   "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80x",
                                   Outcome::TooLong},
                      NickNameCase{"OwnNicknameIsTaken", "AdaTheFirst", Outcome::Taken},
                      NickNameCase{"AnotherPlayersNicknameIsTaken", "Grace", Outcome::Taken},
                      NickNameCase{"DifferentCaseIsAccepted", "grace", Outcome::Accepted}),
    CaseName<NickNameCase>);

using NickNameCheckTest = OnlineTest;

// Reads are held before the menu starts, so the start-up read never delivers. A plain lookup can
// return false as well, so the log line is what shows that the missing snapshot was the cause.
TEST_F(NickNameCheckTest, WithoutASnapshotTheCheckFailsAfterItsLine) {
    database->holdReads = true;
    StartMenu();
    EXPECT_FALSE(manager->CheckNickName("Grace"));
    EXPECT_EQ(log.Count(LogLevel::Info, "CheckNickName is fail. Snapshot is null"), 1);
}

// Realtime Database keys cannot contain a dot or a slash, and the index uses the nickname as a
// key. At five units "a.b/c" passes the length rule, so the refusal comes from its characters. The
// panel stays open and the user's record gains no nickname.
TEST_F(NickNameCheckTest, ANicknameTheIndexCannotHoldIsRefused) {
    auth->current = User("u1");
    StartMenu();
    nickNameArea->SetActive(true);
    nickInput->SetText("a.b/c");
    manager->But_NickName();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The nickname cannot be used"));
    EXPECT_TRUE(nickNameArea->activeSelf());
    EXPECT_FALSE(database->tree["Users"]["u1"].contains("NickName"));
}

}  // namespace
}  // namespace onlinetest
