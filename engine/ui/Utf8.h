// UTF-8 text as the text entry holds it, measured the way the game's online rules count a
// nickname: in UTF-16 code units (a character beyond U+FFFF, such as an emoji, counts two).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Decoded {
    char32_t codePoint = 0;
    std::uint8_t length = 0;  // bytes taken, 0 at the end of the text
    bool valid = false;       // false for a malformed sequence (then length is 1)
};

// The character starting at byte offset [Limits: offset <= text.size()].
Decoded DecodeAt(std::string_view text, std::size_t offset);
void Append(std::string& out, char32_t codePoint);
// UTF-16 code units of one character: 2 beyond U+FFFF, else 1.
inline std::size_t Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

bool IsValid(std::string_view text);
// The text with each malformed byte replaced by U+FFFD.
std::string Sanitized(std::string_view text);
std::size_t Utf16Length(std::string_view text);
// Cuts the text after the last whole character that fits in maxUnits UTF-16 units, so a
// character of two units is never split. Returns whether anything was cut.
bool TruncateToUtf16(std::string& text, std::size_t maxUnits);
// Removes the last character; false when the text was empty.
bool RemoveLastCharacter(std::string& text);

}  // namespace engine::utf8
