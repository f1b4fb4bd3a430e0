// Reads a JSON answer from a server without trusting it: a malformed body, or one nested deeper
// than any record of the game, is a failure with a reason, never an exception or a crash.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace services::network {

class JsonBody {
public:
    static constexpr int kMaxDepth = 64;

    // The parsed value, or nullopt with *error set.
    static std::optional<nlohmann::json> Parse(std::string_view body, std::string* error);
};

}  // namespace services::network
