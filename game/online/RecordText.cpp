// The text forms of numbers in the cloud record.
#include "game/online/RecordText.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <cstdio>

namespace {

// Converts numbers and dates to and from the text kept in the cloud record. Both parsers trim the
// text, deal with a leading plus themselves and then demand that std::from_chars consumes all that
// remains, so a partly numeric text gives no value instead of a wrong one. The charconv functions
// ignore the device's locale, which keeps the written form the same everywhere.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> RecordText::ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is removed by hand; without this test
        // "+-5" would then read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the point with end short of the text, and 2147483648 reports a range error;
    // both are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> RecordText::ParseFloat(std::string_view text) {
    std::string plain(Trim(text));
    if (!plain.empty() && plain.front() == '+') {
        plain.erase(0, 1);
        if (!plain.empty() && plain.front() == '-') return std::nullopt;
    }
    if (plain.empty()) return std::nullopt;
    // One decimal separator at most, whichever the writing device used.
    if (plain.find(',') != std::string::npos && plain.find('.') != std::string::npos) return std::nullopt;
    // "12,5" becomes "12.5". A repeated comma, as in "1,234,5", becomes "1.234.5", where reading
    // stops at the second point and the text is refused.
    for (char& c : plain)
        if (c == ',') c = '.';
    float value = 0.0f;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string RecordText::FormatFloat(float value) {
    // Written out, an infinity or NaN would be text that ParseFloat refuses to read back.
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string RecordText::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[48];
    // tm_mon counts from 0 and tm_year from 1900: month 2 and year 126 print as 03 and 2026.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return buffer;
}
