// Checking and encoding of database keys.
#include "services/network/DatabasePath.h"

#include "services/network/UrlEncoding.h"

namespace services::network {
namespace {

// Counted in UTF-8 bytes before encoding, so a key of non-ASCII letters reaches the limit with
// fewer characters.
constexpr std::size_t kMaxKeyBytes = 768;

}  // namespace

std::optional<std::string> DatabasePath::Problem(std::string_view key) {
    if (key.empty()) return "empty key";
    if (key.size() > kMaxKeyBytes) return "key longer than 768 bytes";
    for (const char ch : key) {
        // Where char is signed, the bytes of non-ASCII letters are negative and would count as
        // control characters without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return "control character in key";
        switch (c) {
            case '/': case '.': case '#': case '$': case '[': case ']':
                return std::string("'") + ch + "' in key";
            default:
                break;
        }
    }
    return std::nullopt;
}

std::string DatabasePath::Encode(std::string_view key) { return UrlEncoding::Component(key); }

// Checks each key before encoding it. {"Users","a.b"} fails with "key 2 of the path: '.' in key",
// counting from 1. No keys give "", the root, and `problem` may be null.
std::optional<std::string> DatabasePath::Join(const std::vector<std::string>& keys, std::string* problem) {
    std::string path;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (auto why = Problem(keys[i])) {
            if (problem) *problem = "key " + std::to_string(i + 1) + " of the path: " + *why;
            return std::nullopt;
        }
        if (i > 0) path += '/';
        path += Encode(keys[i]);
    }
    return path;
}

}  // namespace services::network
