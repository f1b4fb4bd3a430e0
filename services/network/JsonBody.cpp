// Defensive JSON reading. The depth is measured before parsing: the parser recurses once per
// level, and a hostile body of a million "[" would otherwise exhaust the stack.
#include "services/network/JsonBody.h"

namespace services::network {
namespace {

// The deepest nesting of arrays and objects, strings skipped.
int NestingDepth(std::string_view body, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::json> JsonBody::Parse(std::string_view body, std::string* error) {
    if (NestingDepth(body, kMaxDepth) > kMaxDepth) {
        if (error) *error = "answer nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        if (error) *error = "answer is not valid JSON";
        return std::nullopt;
    }
    return value;
}

}  // namespace services::network
