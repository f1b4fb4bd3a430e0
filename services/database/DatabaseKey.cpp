// Checking the keys and paths of the realtime database.
#include "services/database/DatabaseKey.h"

#include <charconv>
#include <cstdint>

namespace services {
namespace {

// Length of the UTF-8 sequence starting at `text[i]`, or 0 if it is not a valid one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // Decides which strings may name a node, converts between paths and key lists, and orders
    // sibling keys. SplitPath puts each segment through KeyProblem, which looks for refused
    // characters and then has IsValidUtf8 step through the text one sequence at a time.
    // KeyOrderLess does not check keys; it only asks AsInt32Key whether each one is a number.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are left out here and the
    // overlong test below needs just the longer lengths.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

std::optional<std::int32_t> AsInt32Key(std::string_view key) {
    std::int32_t value = 0;
    const char* end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, value);
    // An empty key fails here, which has to happen before key.front() is read. "12a" stops early
    // and "2147483648" is out of range, so both are ordinary names.
    if (error != std::errc() || stop != end) return std::nullopt;
    // "007" and "-0" are names, not numbers.
    const std::string_view digits = key.front() == '-' ? key.substr(1) : key;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || key == "-0") return std::nullopt;
    return value;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::optional<std::string> KeyProblem(std::string_view key) {
    if (key.empty()) return "a key may not be empty";
    if (key.size() > kMaxKeyBytes) return "a key may not be longer than 768 bytes";
    if (key == "..") return "a key may not be \"..\"";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "a key may not hold a control character";
        switch (c) {
            case '/':
            case '.':
            case '#':
            case '$':
            case '[':
            case ']':
                return std::string("a key may not hold '") + c + "'";
            default:
                break;
        }
    }
    if (!IsValidUtf8(key)) return "a key must be valid UTF-8";
    return std::nullopt;
}

std::optional<std::vector<std::string>> SplitPath(std::string_view path, std::string* problem) {
    std::vector<std::string> keys;
    if (path.empty() || path == "/") return keys;
    // One slash is dropped at each end, so "/Users/abc/" gives Users and abc. "//" shrinks to an
    // empty segment and is refused, unlike "/", which is the root.
    if (path.front() == '/') path.remove_prefix(1);
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view key = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (auto why = KeyProblem(key)) {
            // Written only on failure; after a successful split the caller's string is as it was.
            if (problem) *problem = "path \"" + std::string(path) + "\": " + *why;
            return std::nullopt;
        }
        keys.emplace_back(key);
        if (slash == std::string_view::npos) return keys;
        start = slash + 1;
    }
}

std::string JoinPath(const std::vector<std::string>& keys) {
    std::string path;
    for (const std::string& key : keys) {
        // Keys from SplitPath are never empty, so the path is empty only before the first key and
        // no separator is lost.
        if (!path.empty()) path += '/';
        path += key;
    }
    return path;
}

bool KeyOrderLess(std::string_view a, std::string_view b) {
    const auto numberA = AsInt32Key(a);
    const auto numberB = AsInt32Key(b);
    if (numberA && numberB) return *numberA < *numberB;
    // Exactly one of the two is a number, and it goes first: "2", "10", "007", "abc". AsInt32Key
    // accepts a single spelling per number, so two different keys never compare as equal, which
    // sorting relies on.
    if (numberA != std::nullopt || numberB != std::nullopt) return numberA.has_value();
    return a < b;
}

}  // namespace services
