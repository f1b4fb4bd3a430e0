// Masking of URLs for the log. Every query value is masked, not only the names known to carry
// secrets: a new parameter added later cannot then leak by being forgotten here.
#include "services/network/UrlMask.h"

namespace services::network {
namespace {

constexpr std::string_view kMask = "***";

// Masks "user:password@" in the stretch between "//" and the first "/", "?" or "#".
std::string MaskUserInfo(std::string_view head) {
    const std::size_t scheme = head.find("//");
    if (scheme == std::string_view::npos) return std::string(head);
    const std::size_t hostStart = scheme + 2;
    const std::size_t hostEnd = head.find_first_of("/?#", hostStart);
    const std::string_view authority = head.substr(hostStart, hostEnd == std::string_view::npos
                                                                   ? std::string_view::npos
                                                                   : hostEnd - hostStart);
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(head);
    std::string masked(head.substr(0, hostStart));
    masked += kMask;
    masked += head.substr(hostStart + at);
    return masked;
}

std::string MaskQuery(std::string_view query) {
    std::string masked;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (start > 0) masked += '&';
        if (equals == std::string_view::npos) {
            masked += pair.empty() ? std::string_view() : kMask;  // a bare value can be a secret too
        } else {
            masked += pair.substr(0, equals + 1);
            masked += kMask;
        }
        start = end + 1;
    }
    return masked;
}

}  // namespace

std::string UrlMask::Mask(std::string_view url) {
    const std::size_t fragment = url.find('#');
    const std::string_view withoutFragment = url.substr(0, fragment);
    const std::size_t question = withoutFragment.find('?');
    std::string masked = MaskUserInfo(withoutFragment.substr(0, question));
    if (question != std::string_view::npos) {
        masked += '?';
        masked += MaskQuery(withoutFragment.substr(question + 1));
    }
    if (fragment != std::string_view::npos) {
        masked += "#";
        masked += kMask;  // an implicit grant returns its token in the fragment
    }
    return masked;
}

}  // namespace services::network
