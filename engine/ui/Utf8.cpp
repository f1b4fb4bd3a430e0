// Decoding, measuring and cutting UTF-8 text.
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {

// Reads and writes UTF-8 one character at a time. DecodeAt is the base: the checking, cleaning,
// measuring and cutting functions start at byte 0 and step on by the length it returns. That
// length is at least 1 inside the text, even for a malformed byte, so their loops always end.
// RemoveLastCharacter works from the end instead and uses DecodeAt to confirm what it found.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Decoded DecodeAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[offset]);
    const Decoded malformed{kReplacementCharacter, 1, false};
    if (lead < 0x80) return {lead, 1, true};
    int length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        // `smallest` is the least code point that needs this many bytes. The bytes C1 81 decode to
        // 0x41, below 0x80, so the check after the loop refuses them.
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return malformed;
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check of its
    // own.
    if (offset + static_cast<std::size_t>(length) > text.size()) return malformed;
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(i)]);
        if (!IsContinuation(byte)) return malformed;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Overlong forms, UTF-16 surrogate halves and numbers beyond Unicode are not characters.
    if (codePoint < smallest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return malformed;
    return {codePoint, static_cast<std::uint8_t>(length), true};
}

void Append(std::string& out, char32_t cp) {
    // Surrogates and numbers past 0x10FFFF become U+FFFD, so what is appended always decodes as
    // valid.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        if (!d.valid) return false;
        i += d.length;
    }
    return true;
}

std::string Sanitized(std::string_view text) {
    std::string out;
    // Only a first guess: a malformed byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        if (d.valid) {
            out.append(text.substr(i, d.length));
        } else {
            Append(out, kReplacementCharacter);
        }
        i += d.length;
    }
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        // A malformed byte counts as one unit, the same as the U+FFFD that Sanitized puts in its
        // place.
        units += Utf16Units(d.codePoint);
        i += d.length;
    }
    return units;
}

bool TruncateToUtf16(std::string& text, std::size_t maxUnits) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        units += Utf16Units(d.codePoint);
        if (units > maxUnits) {
            // `i` is still the start of the character that went over. With "a" and an emoji and a
            // limit of 2, the units go 1, then 3, and only "a" stays.
            text.resize(i);
            return true;
        }
        i += d.length;
    }
    return false;
}

bool RemoveLastCharacter(std::string& text) {
    if (text.empty()) return false;
    std::size_t start = text.size() - 1;
    // Step back over continuation bytes, but no further than one character can be long.
    while (start > 0 && text.size() - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    const Decoded d = DecodeAt(text, start);
    // For "a" followed by a lone 0x80, the step back lands on "a", whose length 1 doesn't reach
    // the end, so only the 0x80 is removed.
    if (!d.valid || start + d.length != text.size()) start = text.size() - 1;  // a stray byte goes alone
    text.resize(start);
    return true;
}

}  // namespace engine::utf8
