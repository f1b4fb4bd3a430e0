// Paths into the hosted realtime database as its REST interface takes them: each key of a path
// is checked against the characters the database refuses, then percent-encoded, so a player's
// nickname or id can never reach another node or break the URL.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::network {

class DatabasePath {
public:
    // Why a key is refused, or nullopt when it may be used. Refused: empty, ".", "..", longer
    // than 768 bytes, or holding "/", ".", "#", "$", "[", "]" or a control character.
    static std::optional<std::string> Problem(std::string_view key);
    // Percent-encodes every byte outside A-Z a-z 0-9 "-" "." "_" "~" (a key never holds ".").
    static std::string Encode(std::string_view key);
    // "Users/<uid>" from {"Users", uid}, each key checked and encoded; an empty list is the root
    // (""). nullopt when any key is refused, and *problem then says which and why.
    static std::optional<std::string> Join(const std::vector<std::string>& keys,
                                           std::string* problem = nullptr);
};

}  // namespace services::network
