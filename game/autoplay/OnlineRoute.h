// The built-in player's online route: the stages it goes through from the main menu (the start
// gating, sign-in, the record, the nickname panel, a first look at the leaderboard, survival map
// 1, a last look at the leaderboard and the achievements), the nicknames it tries, and how it
// reads the leaderboard's rows and the achievement lines from their texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class OnlineStage { Gate, SignIn, Record, Nickname, FirstLook, Play, LastLook, Done };

// One filled row of a leaderboard table, as the screen shows it.
struct BoardRow {
    int rank = 0;
    std::string name;
    int round = 0;
};

class OnlineRoute {
public:
    // Nicknames the panel accepts, counted in UTF-16 units.
    static constexpr std::size_t kShortestNickname = 5;  // the in-game panel's bound; the menu's is 4
    static constexpr std::size_t kLongestNickname = 16;
    // The round on survival map 1 that the route plays for.
    static constexpr int kTargetRound = 20;

    // The stage as the log names it.
    static std::string StageName(OnlineStage stage);
    // The name to type on the attempt-th try (0 the first): the wanted name, fitted between the
    // shortest and the longest nickname, with the attempt's number at its end after a refusal.
    static std::string NicknameForAttempt(const std::string& wanted, int attempt);
    // Whether the name is one the panels accept by its length.
    static bool NicknameFits(const std::string& name);
    // A row from its three texts (rank, name, round); none for a row nobody filled ("-").
    static std::optional<BoardRow> ReadRow(const std::string& rank, const std::string& name, const std::string& round);
    // The first row that shows `name`, or none.
    static std::optional<BoardRow> RowOf(const std::vector<BoardRow>& rows, const std::string& name);
    // The achievement's title from a line of the achievements screen that shows it unlocked
    // ("First zombie down: Unlocked"), or none for a locked or partly done one.
    static std::optional<std::string> UnlockedTitle(const std::string& line);
};
