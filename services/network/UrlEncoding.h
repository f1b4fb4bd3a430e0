// Percent-encoding for URL parts and form bodies, and the unpadded base64url text that tokens
// and code challenges are written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/network/HttpRequest.h"

namespace services::network {

class UrlEncoding {
public:
    // Every byte outside A-Z a-z 0-9 "-" "." "_" "~" as "%XX".
    static std::string Component(std::string_view text);
    // "a=1&b=2" with each name and value percent-encoded (application/x-www-form-urlencoded).
    static std::string Form(const std::vector<std::pair<std::string, std::string>>& fields);
    // A POST of those fields as a form (what OAuth token and revoke endpoints take).
    static HttpRequest FormPost(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
    // The value of one query parameter of a URL's query string (percent- and "+"-decoded), or
    // empty when it is missing.
    static std::string QueryValue(std::string_view query, std::string_view name);
    static std::string Base64Url(std::string_view bytes);
    // The bytes of base64url text (padding allowed), or nullopt when it holds other characters.
    static std::optional<std::string> FromBase64Url(std::string_view text);
};

}  // namespace services::network
