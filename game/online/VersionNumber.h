// A version of the game as players see it: whole numbers between dots ("0.1.0", "1.3", "1.10").
// Two versions compare part by part, so "1.10" is newer than "1.9", and missing parts count as
// zero, so "0.2" and "0.2.0" are the same version.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VersionNumber {
public:
    // Reads "1", "1.3" or "0.1.0" (white space around it allowed); nullopt for anything else:
    // an empty part ("1..2", ".5"), a sign, letters, an exponent, or a part above 999999999.
    static std::optional<VersionNumber> Parse(std::string_view text);

    // The parts joined by dots ("1.3", "0.1.0"; "01.3" reads back as "1.3").
    std::string ToString() const;

    std::strong_ordering operator<=>(const VersionNumber& other) const;
    bool operator==(const VersionNumber& other) const { return (*this <=> other) == 0; }

private:
    std::vector<std::uint32_t> parts_;
};
