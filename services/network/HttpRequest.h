// One request of the game's network backends and the answer it got: what the worker thread sends
// and what it hands back to the main thread.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace services::network {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PATCH, PUT, DELETE
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 20.0;  // whole request, connection included [Limits: > 0]
    // A longer answer fails the request instead of filling memory [Limits: bytes].
    std::size_t maxResponseBytes = 8u * 1024u * 1024u;
};

struct HttpResponse {
    // True when an HTTP answer arrived (whatever its status); false for a transport failure,
    // a timeout, an oversized answer or a cancelled request.
    bool transportOk = false;
    long status = 0;
    std::string body;
    std::string error;  // the transport failure's text, never holding the URL's secrets

    bool Ok() const { return transportOk && status >= 200 && status < 300; }
};

}  // namespace services::network
