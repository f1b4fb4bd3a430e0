// Makes a URL fit for a log line: the values of its query string (API keys, ID tokens, codes)
// and any user name or password before the host are replaced by "***".
#pragma once

#include <string>
#include <string_view>

namespace services::network {

class UrlMask {
public:
    // "https://h/p.json?auth=abc&print=silent" -> "https://h/p.json?auth=***&print=***".
    static std::string Mask(std::string_view url);
};

}  // namespace services::network
