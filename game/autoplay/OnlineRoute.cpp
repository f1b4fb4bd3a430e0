// The online route's names, nickname choices and screen reading.
#include "game/autoplay/OnlineRoute.h"

#include <charconv>

#include "engine/ui/Utf8.h"

namespace {

// Turns the online route's values into text and the screen's texts back into values, keeping no
// state between calls. Nicknames are built and checked against the same UTF-16 bounds. Rows and
// achievement lines are parsed strictly, and a text that does not fit the expected form gives none
// instead of a partial result.
constexpr std::string_view kUnlockedSuffix = ": Unlocked";

// The whole text must be one int: "12" gives 12, while "12a", " 12", "+12", an empty text or an
// overflowing number gives none.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string OnlineRoute::StageName(OnlineStage stage) {
    switch (stage) {
        case OnlineStage::Gate: return "start gating";
        case OnlineStage::SignIn: return "sign-in";
        case OnlineStage::Record: return "record";
        case OnlineStage::Nickname: return "nickname";
        case OnlineStage::FirstLook: return "first look at the leaderboard";
        case OnlineStage::Play: return "survival map 1";
        case OnlineStage::LastLook: return "last look at the boards";
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        case OnlineStage::Done: break;
    }
    return "done";
}

bool OnlineRoute::NicknameFits(const std::string& name) {
    const std::size_t units = engine::utf8::Utf16Length(name);
    return units >= kShortestNickname && units <= kLongestNickname;
}

std::string OnlineRoute::NicknameForAttempt(const std::string& wanted, int attempt) {
    // Attempt 0 adds nothing and attempt 1 adds "2", so "AutoPlayer" becomes "AutoPlayer2" and
    // "Al" becomes "Al__2".
    const std::string number = attempt > 0 ? std::to_string(attempt + 1) : "";
    std::string name = engine::utf8::Sanitized(wanted);
    // Room for the number at the end; a short name is padded so that the panel takes it.
    engine::utf8::TruncateToUtf16(name, kLongestNickname - number.size());
    while (engine::utf8::Utf16Length(name) + number.size() < kShortestNickname) name += '_';
    return name + number;
}

std::optional<BoardRow> OnlineRoute::ReadRow(const std::string& rank, const std::string& name, const std::string& round) {
    const std::optional<int> rankNumber = WholeNumber(rank);
    const std::optional<int> roundNumber = WholeNumber(round);
    if (!rankNumber || !roundNumber) return std::nullopt;
    return BoardRow{*rankNumber, name, *roundNumber};
}

std::optional<BoardRow> OnlineRoute::RowOf(const std::vector<BoardRow>& rows, const std::string& name) {
    for (const BoardRow& row : rows)
        if (row.name == name) return row;
    return std::nullopt;
}

std::optional<std::string> OnlineRoute::UnlockedTitle(const std::string& line) {
    // A line holding only the suffix is refused too, so a returned title is never empty.
    if (line.size() <= kUnlockedSuffix.size() || !line.ends_with(kUnlockedSuffix)) return std::nullopt;
    return line.substr(0, line.size() - kUnlockedSuffix.size());
}
