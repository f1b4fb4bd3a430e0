// The leaderboard screen: which players reach the three tables and in what order, rows that keep
// what they showed, a snapshot that is late or never comes, no network, and damaged entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/online/LeaderBoardData.h"
#include "game/online/LeaderBoardManager.h"
#include "game/online/MyComparer.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using engine::LogLevel;
using nlohmann::json;
using Rows = std::vector<engine::Ref<engine::GameObject>>;
using Shown = std::vector<std::string>;

// What a row shows before the screen writes it.
constexpr const char* kUntouched = "old old old";

// Seeds a board, starts the manager and then places a screen whose rows hold known old texts, so a
// row that was never written can be told from one that was. The steps are separate methods because
// some tests change the network, the reads or the rows between them.
class LeaderBoardTest : public OnlineTest {
protected:
    // A table of `size` rows, each with its rank, name and round texts.
    static Rows Table(int size) {
        Rows rows;
        for (int i = 0; i < size; ++i) {
            engine::GameObject* row = engine::GameObject::Create("Row");
            // The cells are created in the order in which Texts reads the children back, which is
            // why an untouched row reads as kUntouched. Changing the order here would change every
            // expected row.
            for (const char* cell : {"Rank", "Name", "Round"})
                engine::GameObject::Create(cell, &row->transform())->AddComponent<engine::Text>()->text = "old";
            rows.emplace_back(row);
        }
        return rows;
    }

    // The screen with three tables; its start comes on the next frame.
    LeaderBoardManager* PlaceScreen(int rowsPerTable) {
        // Adding the component does not start it yet, so the three row lists can still be filled
        // in afterwards. They must be set before the next frame runs.
        screen = engine::GameObject::Create("LeaderBoardManager")->AddComponent<LeaderBoardManager>();
        screen->scores = Table(rowsPerTable);
        screen->scores_Survival_2 = Table(rowsPerTable);
        screen->scores_Survival_3 = Table(rowsPerTable);
        return screen;
    }

    // The menu with its manager, then the screen, then enough frames for the screen's wait.
    void ShowBoard(const json& board, int rowsPerTable = 5) {
        // The board must be in the tree before StartMenu, since the manager reads the leaderboard
        // during start-up.
        database->tree["LeaderBoard"] = board;
        StartMenu();
        PlaceScreen(rowsPerTable);
        Frame(30);
    }

    // Each row as "rank name round".
    static Shown Texts(const Rows& rows) {
        Shown shown;
        for (const auto& row : rows) {
            std::string line;
            for (engine::Transform* cell : row->transform().children())
                line += (line.empty() ? "" : " ") + cell->gameObject().GetComponent<engine::Text>()->text;
            shown.push_back(line);
        }
        return shown;
    }

    // Null until PlaceScreen has run; tests must not read the tables before that.
    LeaderBoardManager* screen = nullptr;
};

// A player's public leaderboard record; a null name leaves PlayerName out.
json Player(json name, json rounds) {
    // The name is a json value so that a case can pass a number, or null for no name at all.
    // Player("Ann", {{"HIGHEST_ROUND", "12"}}) gives one object with both keys.
    if (!name.is_null()) rounds["PlayerName"] = std::move(name);
    return rounds;
}

// The map1 and map2 fields hold the expected rows of the first two tables. The third needs no
// field, because no case gives a round for that map.
struct BoardCase {
    const char* name;
    json board;
    Shown map1;
    Shown map2;
};

class LeaderBoardRowsTest : public LeaderBoardTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(LeaderBoardRowsTest, TablesShowQualifyingPlayersOfTheirMapFromTheBestDown) {
    const BoardCase& c = GetParam();
    ShowBoard(c.board);
    EXPECT_EQ(Texts(screen->scores), c.map1);
    EXPECT_EQ(Texts(screen->scores_Survival_2), c.map2);
    EXPECT_EQ(Texts(screen->scores_Survival_3), Shown(5, kUntouched));
}

// Five rows, matching the default of ShowBoard. A different default there would need the expected
// rows here changed too.
const Shown kEmpty(5, kUntouched);

// Round 1 is left out and round 2 is listed, so a player needs more than one round to appear.
// Players left out take no rank: in the whole-number case "abc", "99999999999" (too large for an
// int), "12.5", an object and an array all count as zero, and the one valid round of 3 gets rank
// 1. A board that is text or null leaves both tables as they were.
INSTANTIATE_TEST_SUITE_P(
    Boards, LeaderBoardRowsTest,
    ::testing::Values(
        BoardCase{"RoundsFromBestDownAndOneIsNotListed",
                  {{"u1", Player("Ann", {{"HIGHEST_ROUND", "12"}})},
                   {"u2", Player("Bob", {{"HIGHEST_ROUND", "30"}})},
                   {"u3", Player("Cid", {{"HIGHEST_ROUND", "7"}})},
                   {"u4", Player("Dee", {{"HIGHEST_ROUND", "1"}})}},
                  {"1 Bob 30", "2 Ann 12", "3 Cid 7", kUntouched, kUntouched},
                  kEmpty},
        BoardCase{"RecordWithoutNameIsNotListed",
                  {{"u1", Player(nullptr, {{"HIGHEST_ROUND", "99"}})}, {"u2", Player("Ann", {{"HIGHEST_ROUND", "5"}})}},
                  {"1 Ann 5", kUntouched, kUntouched, kUntouched, kUntouched},
                  kEmpty},
        BoardCase{"MapTwoRoundStaysOutOfMapOne",
                  {{"u1", Player("Ann", {{"HIGHEST_ROUND", "1"}, {"HIGHEST_ROUND_2", "50"}})}},
                  kEmpty,
                  {"1 Ann 50", kUntouched, kUntouched, kUntouched, kUntouched}},
        BoardCase{"NumberRoundsCountLikeTexts",
                  {{"u1", Player("Ann", {{"HIGHEST_ROUND", 12}})}, {"u2", Player("Bob", {{"HIGHEST_ROUND", 2}})}},
                  {"1 Ann 12", "2 Bob 2", kUntouched, kUntouched, kUntouched},
                  kEmpty},
        BoardCase{"RoundsThatAreNotWholeNumbersCountAsZero",
                  {{"u1", Player("Txt", {{"HIGHEST_ROUND", "abc"}})},
                   {"u2", Player("Big", {{"HIGHEST_ROUND", "99999999999"}})},
                   {"u3", Player("Frc", {{"HIGHEST_ROUND", "12.5"}})},
                   {"u4", Player("Obj", {{"HIGHEST_ROUND", {{"x", 1}}}})},
                   {"u5", Player("Nul", {{"HIGHEST_ROUND", json::array()}})},
                   {"u6", Player("Ok", {{"HIGHEST_ROUND", "3"}})}},
                  {"1 Ok 3", kUntouched, kUntouched, kUntouched, kUntouched},
                  kEmpty},
        BoardCase{"NameThatIsANumberShowsAsText",
                  {{"u1", Player(7, {{"HIGHEST_ROUND", "4"}})}},
                  {"1 7 4", kUntouched, kUntouched, kUntouched, kUntouched},
                  kEmpty},
        BoardCase{"PlayersThatAreNotRecordsAreSkipped",
                  {{"u1", "Ann"}, {"u2", 40}, {"u3", Player("Bob", {{"HIGHEST_ROUND", "6"}})}},
                  {"1 Bob 6", kUntouched, kUntouched, kUntouched, kUntouched},
                  kEmpty},
        BoardCase{"LeaderBoardNodeThatIsText", "not a node", kEmpty, kEmpty},
        BoardCase{"NoLeaderBoardNode", nullptr, kEmpty, kEmpty}),
    CaseName<BoardCase>);

TEST_F(LeaderBoardTest, MorePlayersThanRowsShowsTheBestTen) {
    json board = json::object();
    // Starts at 2 because a round of 1 would not be listed. Rounds 2 to 26 make 25 players for ten
    // rows.
    for (int round = 2; round <= 26; ++round)
        board["u" + std::to_string(round)] = Player("P" + std::to_string(round), {{"HIGHEST_ROUND", std::to_string(round)}});
    ShowBoard(board, 10);
    Shown best;
    // The best round is 26, so rank r belongs to round 27 - r: rank 1 shows P26 and rank 10 shows
    // P17.
    for (int rank = 1; rank <= 10; ++rank)
        best.push_back(std::to_string(rank) + " P" + std::to_string(27 - rank) + " " + std::to_string(27 - rank));
    EXPECT_EQ(Texts(screen->scores), best);
    EXPECT_EQ(log.Count(LogLevel::Info, "Leaderboard Initialize Complete"), 1);
}

// A rank is the position in the table and is not shared: two players on round 9 get ranks 1 and 2,
// and the next one gets 3.
TEST_F(LeaderBoardTest, EqualRoundsTakeConsecutiveRanks) {
    ShowBoard({{"u1", Player("Ann", {{"HIGHEST_ROUND", "9"}})},
               {"u2", Player("Bob", {{"HIGHEST_ROUND", "9"}})},
               {"u3", Player("Cid", {{"HIGHEST_ROUND", "4"}})}});
    const Shown rows = Texts(screen->scores);
    // Which of the two tied players comes first is not fixed.
    EXPECT_TRUE((rows[0] == "1 Ann 9" && rows[1] == "2 Bob 9") || (rows[0] == "1 Bob 9" && rows[1] == "2 Ann 9"))
        << rows[0] << " / " << rows[1];
    EXPECT_EQ(rows[2], "3 Cid 4");
}

TEST_F(LeaderBoardTest, LateSnapshotFillsTheTablesWhenItComes) {
    database->tree["LeaderBoard"] = {{"u1", Player("Ann", {{"HIGHEST_ROUND", "8"}})}};
    database->holdReads = true;
    StartMenu();
    PlaceScreen(2);
    // Twice as many frames as ShowBoard allows, so the untouched rows are due to the held read and
    // not to too short a wait.
    Frame(60);
    EXPECT_EQ(Texts(screen->scores), Shown(2, kUntouched));
    database->ReleaseReads();
    Frame(30);
    EXPECT_EQ(Texts(screen->scores), (Shown{"1 Ann 8", kUntouched}));
}

// The startLines field tells the two ways of staying quiet apart: 0 when the screen stops before
// it logs its start, 1 when it starts but has nothing to show.
struct QuietCase {
    const char* name;
    bool online;
    bool snapshotFails;
    bool withManager;
    int startLines;
};

class LeaderBoardQuietTest : public LeaderBoardTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(LeaderBoardQuietTest, RowsKeepWhatTheyShowed) {
    const QuietCase& c = GetParam();
    database->tree["LeaderBoard"] = {{"u1", Player("Ann", {{"HIGHEST_ROUND", "8"}})}};
    // Has to be set before StartMenu, which issues the read.
    database->failReads = c.snapshotFails;
    if (c.withManager) StartMenu();
    // The network goes only after the menu has started, so in the NoNetwork case the manager came
    // up online and it is the screen's own check that stops it.
    engine::Application::SetNetworkReachable(c.online);
    PlaceScreen(2);
    Frame(60);
    EXPECT_EQ(Texts(screen->scores), Shown(2, kUntouched));
    EXPECT_EQ(log.Count(LogLevel::Info, "Leaderboard Initialize Start"), c.startLines);
    EXPECT_EQ(log.Count(LogLevel::Info, "Leaderboard Initialize Complete"), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, LeaderBoardQuietTest,
                         ::testing::Values(QuietCase{"NoNetwork", false, false, true, 0},
                                           QuietCase{"SnapshotNeverComes", true, true, true, 1},
                                           QuietCase{"NoManager", true, false, false, 1}),
                         CaseName<QuietCase>);

TEST_F(LeaderBoardTest, ManagerGoneWhileWaitingEndsTheWait) {
    // With the reads failing no snapshot arrives, so the screen is still waiting when the manager
    // is destroyed five frames later.
    database->failReads = true;
    StartMenu();
    PlaceScreen(2);
    Frame(5);
    // From here on the manager pointer must not be used. The screen has to notice by itself that
    // the manager is gone, and end without filling rows or logging completion.
    engine::Object::Destroy(&manager->gameObject());
    Frame(30);
    EXPECT_EQ(Texts(screen->scores), Shown(2, kUntouched));
    EXPECT_EQ(log.Count(LogLevel::Info, "Leaderboard Initialize Complete"), 0);
}

TEST_F(LeaderBoardTest, RowsWithoutTheirTextsAreLeftAlone) {
    database->tree["LeaderBoard"] = {{"u1", Player("Ann", {{"HIGHEST_ROUND", "8"}})},
                                     {"u2", Player("Bob", {{"HIGHEST_ROUND", "6"}})}};
    StartMenu();
    PlaceScreen(2);
    // One row has no text children and the other is an empty reference. Two players are on the
    // board, so both rows get their turn.
    Rows bare{engine::Ref<engine::GameObject>(engine::GameObject::Create("BareRow")), engine::Ref<engine::GameObject>()};
    // Replaced before the first frame, so the screen never sees the complete rows from
    // PlaceScreen.
    screen->scores = bare;
    Frame(30);
    // Reaching the completion line shows that neither row stopped the fill half-way.
    EXPECT_EQ(log.Count(LogLevel::Info, "Leaderboard Initialize Complete"), 1);
    EXPECT_EQ(screen->scores[0]->transform().childCount(), 0u);
}

TEST_F(LeaderBoardTest, ReadWithoutNetworkLogsAndLeavesTheListAsItWas) {
    StartMenu();
    // Deliberately lowest first: had the call sorted the list, High would be in front afterwards.
    manager->leaderBoardList = {FirebaseUsers("Low", 2), FirebaseUsers("High", 9)};
    engine::Application::SetNetworkReachable(false);
    LeaderBoardData::GetLeaderBoardData(*manager, DatabaseSubType::HIGHEST_ROUND);
    EXPECT_EQ(log.Count(LogLevel::Info, "No Connection"), 1);
    EXPECT_EQ(manager->leaderBoardList.front().PlayerName(), "Low");
}

TEST_F(LeaderBoardTest, ReadWithoutSnapshotStillOrdersTheList) {
    database->failReads = true;
    StartMenu();
    // The test is only meaningful without a snapshot, so it stops here if one is present.
    ASSERT_FALSE(manager->snapshot.has_value());
    manager->leaderBoardList = {FirebaseUsers("Low", 2), FirebaseUsers("High", 9), FirebaseUsers("Mid", 5)};
    LeaderBoardData::GetLeaderBoardData(*manager, DatabaseSubType::HIGHEST_ROUND);
    // The size is checked before indexing. It also shows that the entries put in by hand are kept
    // when there is no snapshot to replace them: 2, 9 and 5 come back with 9 first and 2 last.
    ASSERT_EQ(manager->leaderBoardList.size(), 3u);
    EXPECT_EQ(manager->leaderBoardList[0].PlayerName(), "High");
    EXPECT_EQ(manager->leaderBoardList[2].PlayerName(), "Low");
}

struct CompareCase {
    const char* name;
    int x;
    int y;
    int result;
};

class MyComparerTest : public ::testing::TestWithParam<CompareCase> {};

// The results are compared exactly, so -1, 0 and 1 are the contract and not just the sign.
// Ascending is the opposite of what the tables show: sorting by this comparison alone would put
// the lowest round first.
TEST_P(MyComparerTest, ComparesRoundsAscending) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(MyComparer{}.Compare(FirebaseUsers("x", c.x), FirebaseUsers("y", c.y)), c.result);
}

// The negative case guards the sign handling: -4 must come before 0.
INSTANTIATE_TEST_SUITE_P(Rounds, MyComparerTest,
                         ::testing::Values(CompareCase{"Smaller", 3, 5, -1}, CompareCase{"Equal", 5, 5, 0},
                                           CompareCase{"Greater", 5, 3, 1}, CompareCase{"NegativeBelowZero", -4, 0, -1}),
                         CaseName<CompareCase>);

}  // namespace
}  // namespace onlinetest
