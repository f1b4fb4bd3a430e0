// The online route's nickname choices and its reading of the leaderboard and achievement texts.
#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"
#include "game/autoplay/OnlineRoute.h"
#include "tests/support/CaseName.h"

namespace {

// Checks the text helpers of OnlineRoute directly, with no scene or network. Each nickname case
// names a wanted nickname, a try counted from zero and the exact text to type, and the result must
// also pass the route's own bounds check. The remaining tests feed in strings as a leaderboard or
// achievement list shows them and expect either a parsed value or an empty result.
struct NicknameCase {
    const char* wanted;
    int attempt;
    const char* typed;
};

class NicknameAttemptTest : public ::testing::TestWithParam<NicknameCase> {};

TEST_P(NicknameAttemptTest, FitsThePanelsBounds) {
    const std::string typed = OnlineRoute::NicknameForAttempt(GetParam().wanted, GetParam().attempt);
    EXPECT_EQ(typed, GetParam().typed);
    EXPECT_TRUE(OnlineRoute::NicknameFits(typed)) << engine::utf8::Utf16Length(typed) << " units";
}

// Try n ends in the number n + 1, so try 1 gives 2. Names shorter than five are filled with
// underscores, and the number takes the last place: Abc becomes Abc__ and then Abc_2. The last
// case holds 15 + 2 = 17 units, one over sixteen.
INSTANTIATE_TEST_SUITE_P(
    Cases, NicknameAttemptTest,
    ::testing::Values(NicknameCase{"AutoPlayer", 0, "AutoPlayer"}, NicknameCase{"AutoPlayer", 1, "AutoPlayer2"},
                      NicknameCase{"Abc", 0, "Abc__"}, NicknameCase{"Abc", 1, "Abc_2"},
                      // A refused name of sixteen keeps its number inside the bound.
                      NicknameCase{"SixteenLettersAb", 0, "SixteenLettersAb"},
                      NicknameCase{"SixteenLettersAb", 3, "SixteenLettersA4"},
                      NicknameCase{"SixteenLettersAb", 11, "SixteenLetters12"},
                      // A character of two units is cut whole, never halved.
                      NicknameCase{"Fifteen_Letters\xF0\x9F\x98\x80", 0, "Fifteen_Letters"}),
    [](const auto& info) {
        // The try is part of the name because wanted names repeat and GoogleTest needs unique case
        // names.
        return testsupport::CaseName(std::string(info.param.wanted) + " try " + std::to_string(info.param.attempt));
    });

TEST(OnlineRouteTest, ReadsFilledRowsOnly) {
    const std::optional<BoardRow> row = OnlineRoute::ReadRow("2", "AutoPlayer", "36");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rank, 2);
    EXPECT_EQ(row->name, "AutoPlayer");
    EXPECT_EQ(row->round, 36);
    EXPECT_FALSE(OnlineRoute::ReadRow("3", "-", "-")) << "a row nobody filled";
    EXPECT_FALSE(OnlineRoute::ReadRow("#", "Player", "Round")) << "the captions";
}

TEST(OnlineRouteTest, FindsItsOwnRowByTheWholeName) {
    // The first row's name begins with the wanted one, so a prefix match would wrongly return rank
    // 1.
    const std::vector<BoardRow> rows{{1, "AutoPlayer2", 40}, {2, "AutoPlayer", 36}};
    const std::optional<BoardRow> own = OnlineRoute::RowOf(rows, "AutoPlayer");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->rank, 2);
    EXPECT_FALSE(OnlineRoute::RowOf(rows, "autoplayer")) << "names are compared exactly";
}

TEST(OnlineRouteTest, TakesTheTitleOfAnUnlockedLineOnly) {
    EXPECT_EQ(OnlineRoute::UnlockedTitle("First zombie down: Unlocked"), "First zombie down");
    EXPECT_FALSE(OnlineRoute::UnlockedTitle("Survive 20 rounds on map 1: Locked"));
    EXPECT_FALSE(OnlineRoute::UnlockedTitle("Buy a turret skill: 50 %"));
    EXPECT_FALSE(OnlineRoute::UnlockedTitle(": Unlocked")) << "no title";
}

}  // namespace
