// The text forms of numbers in the cloud record, which every device shares: whole numbers in
// plain decimal, and fractions always with a point. A record written by an older device may hold
// a comma instead, so reading takes both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class RecordText {
public:
    // A signed 32-bit whole number; surrounding white space and a sign are allowed, nothing else
    // (no fraction, no grouping, nothing out of range).
    static std::optional<int> ParseInt(std::string_view text);
    // A finite 32-bit float with a point or a comma as decimal separator; surrounding white space
    // allowed.
    static std::optional<float> ParseFloat(std::string_view text);
    // The shortest text that reads back as the same float, always with a point ("12.5", "0").
    static std::string FormatFloat(float value);
    // Today's local date as day/month/year ("05/03/2026").
    static std::string Today();
};
