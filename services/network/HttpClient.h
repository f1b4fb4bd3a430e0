// The game's HTTP client for the network backends: requests run on a worker thread (libcurl) and
// their answers reach the main thread through the engine's main-thread queue, so a frame never
// waits on the network. URLs reach the log only with their query values masked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>

#include "services/network/HttpRequest.h"

namespace services::network {

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Cancels every request still running; none of their callbacks runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. Starts the request at once; onDone runs later on the main thread (during a
    // drain of the main-thread queue), exactly once unless the request is cancelled first.
    RequestId Send(HttpRequest request, Callback onDone);
    // Main thread. The request's callback will not run; a request already finished is ignored.
    void Cancel(RequestId id);
    // Main thread. Requests whose callback has not run yet.
    std::size_t Pending() const { return callbacks_.size(); }

private:
    struct Worker;

    void Deliver(RequestId id, const HttpResponse& response);

    std::shared_ptr<Worker> worker_;
    std::thread thread_;
    RequestId nextId_ = 1;
    // Touched on the main thread only.
    std::unordered_map<RequestId, Callback> callbacks_;
};

}  // namespace services::network
