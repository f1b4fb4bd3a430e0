// Reading and comparing the game's dotted version numbers.
#include "game/online/VersionNumber.h"

#include <algorithm>
#include <charconv>

namespace {

// Larger parts are not a version anyone publishes; refusing them keeps the reading simple.
constexpr std::uint32_t kLargestPart = 999999999;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit test comes first so that a sign, an inner space or an empty part is refused.
// 4294967296 then fails as out of range, while 1000000000 fits the type and is stopped by the
// limit.
std::optional<std::uint32_t> ReadPart(std::string_view part) {
    if (part.empty() || !std::all_of(part.begin(), part.end(), IsDigit)) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc{} || end != part.data() + part.size() || value > kLargestPart) return std::nullopt;
    return value;
}

}  // namespace

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    VersionNumber version;
    while (true) {
        const std::size_t dot = text.find('.');
        // Without a further dot, substr takes the whole rest. "1.10" yields 1, then 10; "1."
        // leaves an empty last part, so the entire text is refused.
        const std::optional<std::uint32_t> part = ReadPart(text.substr(0, dot));
        if (!part) return std::nullopt;
        version.parts_.push_back(*part);
        if (dot == std::string_view::npos) return version;
        text.remove_prefix(dot + 1);
    }
}

// Parts print as numbers, so "1.02" comes back as "1.2".
std::string VersionNumber::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < parts_.size(); ++i) text += (i ? "." : "") + std::to_string(parts_[i]);
    return text;
}

// The first differing part decides, compared as a number: 1.9 is below 1.10 because 9 is less than
// 10.
std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
    const std::size_t count = std::max(parts_.size(), other.parts_.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The shorter version is padded with zeros, which makes "1.0" equal to "1" and "1" older
        // than "1.0.1".
        const std::uint32_t mine = i < parts_.size() ? parts_[i] : 0;
        const std::uint32_t theirs = i < other.parts_.size() ? other.parts_[i] : 0;
        if (mine != theirs) return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}
