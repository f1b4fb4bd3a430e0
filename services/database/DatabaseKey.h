// The rules for keys and paths of the realtime database. A key that breaks them is refused before
// anything is sent or stored: the call's task fails with DatabaseError::InvalidKey.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// The longest key, in bytes.
inline constexpr std::size_t kMaxKeyBytes = 768;

// Why `key` cannot name a node, or none when it can. Refused: an empty key, ".", "..", a key
// longer than kMaxKeyBytes, one holding "/", ".", "#", "$", "[", "]" or a control character
// (0x00-0x1F, 0x7F), and one that is not valid UTF-8.
std::optional<std::string> KeyProblem(std::string_view key);

// The keys of a path such as "Users/abc" ("" and "/" are the root); none when a key is refused
// (`problem`, if given, says which and why). Empty segments ("a//b") are refused.
std::optional<std::vector<std::string>> SplitPath(std::string_view path, std::string* problem = nullptr);

// "Users/abc" from its keys; "" for the root.
std::string JoinPath(const std::vector<std::string>& keys);

// The order in which the database hands out children: keys that are 32-bit integers first, by
// value, then the others by their bytes.
bool KeyOrderLess(std::string_view a, std::string_view b);

}  // namespace services
