// The HTTP client's worker: one libcurl multi handle driven by a thread of its own. New requests
// and cancellations are handed over under a lock and the thread is woken; finished transfers are
// posted to the main-thread queue, where the callback is looked up, so a client destroyed in the
// meantime simply finds nothing to call.
#include "services/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "services/network/UrlMask.h"

namespace services::network {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    HttpClient::RequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->request.maxResponseBytes) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl stop the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

long Milliseconds(double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); }

void Configure(Transfer& t) {
    const HttpRequest& r = t.request;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could carry the request's token to another host: none is followed.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(std::min(r.timeoutSeconds, 10.0)));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    for (const auto& [name, value] : r.headers) {
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    }
    // libcurl would otherwise add "Expect: 100-continue" to larger bodies and wait for it.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

void Release(Transfer& t, CURLM* multi) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
}

HttpResponse Finish(Transfer& t, CURLcode code) {
    HttpResponse response;
    const std::string what = "HTTP " + t.request.method + " " + UrlMask::Mask(t.request.url);
    if (t.tooLarge) {
        response.error = "answer larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // libcurl's own text for the code: it never repeats the URL.
        response.error = curl_easy_strerror(code);
    } else {
        response.transportOk = true;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(t.body);
    }
    if (!response.transportOk) {
        engine::Log::Warning(what + " failed: " + response.error);
    } else if (!response.Ok()) {
        engine::Log::Warning(what + " answered " + std::to_string(response.status));
    }
    return response;
}

}  // namespace

struct HttpClient::Worker : std::enable_shared_from_this<HttpClient::Worker> {
    std::mutex mutex;
    std::vector<Transfer*> incoming;
    std::vector<RequestId> cancelled;
    bool stopping = false;
    CURLM* multi = nullptr;
    // Read by the tasks posted to the main thread: false once the client is gone.
    std::atomic<bool> alive{true};
    // The client that posted tasks call back into; valid while alive is true (main thread only).
    HttpClient* owner = nullptr;

    std::vector<Transfer*> running;

    void Run();
    bool TakeOver();
    void Complete();
};

bool HttpClient::Worker::TakeOver() {
    std::vector<Transfer*> added;
    std::vector<RequestId> dropped;
    {
        std::lock_guard lock(mutex);
        if (stopping) return false;
        added.swap(incoming);
        dropped.swap(cancelled);
    }
    for (Transfer* t : added) {
        running.push_back(t);
        curl_multi_add_handle(multi, t->easy);
    }
    for (RequestId id : dropped) {
        auto it = std::find_if(running.begin(), running.end(), [id](Transfer* t) { return t->id == id; });
        if (it == running.end()) continue;
        Release(**it, multi);
        delete *it;
        running.erase(it);
    }
    return true;
}

void HttpClient::Worker::Complete() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(running.begin(), running.end(),
                               [easy = message->easy_handle](Transfer* t) { return t->easy == easy; });
        if (it == running.end()) continue;
        Transfer* t = *it;
        running.erase(it);
        HttpResponse response = Finish(*t, message->data.result);
        const RequestId id = t->id;
        Release(*t, multi);
        delete t;
        // The task keeps the worker's state alive; it calls back only while the client exists.
        engine::MainThreadQueue::Post([self = shared_from_this(), id, response = std::move(response)] {
            if (self->alive.load()) self->owner->Deliver(id, response);
        });
    }
}

void HttpClient::Worker::Run() {
    while (TakeOver()) {
        int active = 0;
        curl_multi_perform(multi, &active);
        Complete();
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (Transfer* t : running) {
        Release(*t, multi);
        delete t;
    }
    running.clear();
    std::lock_guard lock(mutex);
    for (Transfer* t : incoming) {
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        delete t;
    }
    incoming.clear();
}

HttpClient::HttpClient() : worker_(std::make_shared<Worker>()) {
    InitCurlOnce();
    worker_->multi = curl_multi_init();
    worker_->owner = this;
    thread_ = std::thread([worker = worker_] { worker->Run(); });
}

HttpClient::~HttpClient() {
    worker_->alive = false;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    curl_multi_wakeup(worker_->multi);
    thread_.join();
    curl_multi_cleanup(worker_->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback onDone) {
    const RequestId id = nextId_++;
    auto* t = new Transfer{};
    t->id = id;
    t->request = std::move(request);
    t->easy = curl_easy_init();
    callbacks_[id] = std::move(onDone);
    if (t->easy == nullptr) {
        delete t;
        HttpResponse failed;
        failed.error = "no transfer handle";
        engine::MainThreadQueue::Post([self = worker_, id, failed] {
            if (self->alive.load()) self->owner->Deliver(id, failed);
        });
        return id;
    }
    Configure(*t);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->incoming.push_back(t);
    }
    curl_multi_wakeup(worker_->multi);
    return id;
}

void HttpClient::Cancel(RequestId id) {
    if (callbacks_.erase(id) == 0) return;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->cancelled.push_back(id);
    }
    curl_multi_wakeup(worker_->multi);
}

void HttpClient::Deliver(RequestId id, const HttpResponse& response) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;  // cancelled meanwhile
    Callback callback = std::move(it->second);
    callbacks_.erase(it);
    if (callback) callback(response);
}

}  // namespace services::network
