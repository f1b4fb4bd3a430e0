// The browser sign-in's listener, its timeout watch and the code exchange. The listener and the
// watch run on threads of their own and only post to the main-thread queue; every decision is
// taken on the main thread.
#include "services/network/OAuthLoopback.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <atomic>
#include <chrono>

#include "engine/core/MainThreadQueue.h"
#include "services/network/JsonBody.h"
#include "services/network/UrlEncoding.h"

namespace services::network {

// Runs one browser sign-in at a time. Start opens the listener, starts the watch and then shows
// the browser; OnRedirect checks the first redirect, Exchange trades its code for tokens, and
// Finish reports the outcome, failures included. Each sign-in has its own Control, shared with
// both threads and with the work they post, so it can outlive the loopback. Posted work compares
// it with control_ before acting, which keeps a late redirect or timeout away from a newer
// sign-in.
struct OAuthLoopback::Control {
    // Cleared by the destructor. Posted work must test it before it reads any member of the
    // loopback, which may be gone by then.
    std::atomic<bool> alive{true};
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;          // the watch ends (guarded by mutex)
    std::atomic<bool> answered{false};  // the first redirect has been taken
    std::string state;          // written before the listener starts, read-only afterwards
};

namespace {

std::string RandomText(std::size_t bytes) {
    std::string raw(bytes, '\0');
    // An empty text signals failure, and Start then gives up rather than go on with guessable
    // values.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) return {};
    return UrlEncoding::Base64Url(raw);
}

std::string Sha256(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // The raw 32 bytes, not hex text. The length is passed because a digest may contain zero
    // bytes.
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

bool SameText(const std::string& a, const std::string& b) {
    // Two empty texts do not match, so a redirect without a state is refused. CRYPTO_memcmp takes
    // the same time wherever the first difference lies.
    return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

OAuthResult Failure(std::string error) {
    OAuthResult result;
    result.error = std::move(error);
    return result;
}

std::string Text(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

OAuthResult ReadTokens(const HttpResponse& response) {
    // StatusOf in NetworkSignIn.cpp looks for the words "token exchange failed" to report a
    // network error; the refusals below are worded differently and do not count as one.
    if (!response.transportOk) return Failure("token exchange failed: " + response.error);
    std::string error;
    // Parsed before the status is checked, since a refusal explains itself in its body: status 400
    // with {"error":"invalid_grant"} becomes "token exchange refused (status 400): invalid_grant".
    const auto body = JsonBody::Parse(response.body, &error);
    if (!response.Ok()) {
        // The endpoint's error names ("invalid_grant") carry no secret.
        std::string why = body && body->is_object() ? Text(*body, "error") : std::string();
        return Failure("token exchange refused (status " + std::to_string(response.status) + ")" +
                       (why.empty() ? "" : ": " + why));
    }
    if (!body || !body->is_object()) return Failure("token exchange answer unreadable: " + error);
    OAuthResult result;
    result.idToken = Text(*body, "id_token");
    result.accessToken = Text(*body, "access_token");
    result.refreshToken = Text(*body, "refresh_token");
    const auto expires = body->find("expires_in");
    if (expires != body->end() && expires->is_number_integer()) result.expiresInSeconds = expires->get<int>();
    // Only the ID token is required. A missing access or refresh token stays empty and a missing
    // lifetime stays 0.
    if (result.idToken.empty()) return Failure("token exchange answer without an ID token");
    result.ok = true;
    return result;
}

constexpr const char* kDonePage =
    "<html><body><p>Signed in. You can close this window and return to the game.</p></body></html>";
constexpr const char* kRefusedPage =
    "<html><body><p>This sign-in was refused. Return to the game and try again.</p></body></html>";

}  // namespace

OAuthLoopback::OAuthLoopback(HttpClient& http, OAuthSettings settings) : http_(http), settings_(std::move(settings)) {}

OAuthLoopback::~OAuthLoopback() {
    // Comes first, so work already waiting in the main-thread queue does nothing once this object
    // is gone.
    if (control_) control_->alive = false;
    if (exchange_ != 0) http_.Cancel(exchange_);
    StopListening();
    // Destroying a std::thread that is still joinable ends the program, so the destructor waits
    // here for the closing thread.
    if (closing_.joinable()) closing_.join();
}

bool OAuthLoopback::Start(const OpenBrowser& openBrowser, Callback onDone) {
    if (running_) return false;
    running_ = true;
    onDone_ = std::move(onDone);
    control_ = std::make_shared<Control>();
    verifier_ = RandomText(32);  // 43 characters, as the proof key asks
    control_->state = RandomText(16);
    if (verifier_.empty() || control_->state.empty()) {
        // From here on a failure is reported through onDone, before Start returns; the result is
        // still true because the sign-in did begin and end.
        Finish(Failure("no secure random source"));
        return true;
    }
    server_ = std::make_unique<httplib::Server>();
    // One request a connection, and idle connections dropped soon, so stopping is quick.
    server_->set_keep_alive_max_count(1);
    server_->set_read_timeout(2, 0);
    // Runs on a server thread, so it reads only the request and the control. The pointer to the
    // loopback is merely passed on to the posted work.
    server_->Get("/callback", [control = control_, this](const httplib::Request& request, httplib::Response& reply) {
        const bool matches = SameText(request.get_param_value("state"), control->state);
        const std::string code = request.get_param_value("code");
        const std::string error = request.get_param_value("error");
        const bool accepted = matches && error.empty() && !code.empty();
        reply.set_content(accepted ? kDonePage : kRefusedPage, "text/html");
        if (!accepted) reply.status = 400;
        if (control->answered.exchange(true)) return;  // only the first redirect counts
        engine::MainThreadQueue::Post([control, this, matches, code, error] {
            if (control->alive.load() && control == control_) OnRedirect(matches, code, error);
        });
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        port_ = 0;
        Finish(Failure("cannot listen on 127.0.0.1"));
        return true;
    }
    redirectUri_ = "http://127.0.0.1:" + std::to_string(port_) + "/callback";
    listener_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // A stop asked for before the listener runs would be missed and its join would never end.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(settings_.timeoutSeconds * 1000.0));
    watch_ = std::thread([control = control_, this, deadline] {
        std::unique_lock lock(control->mutex);
        // True means stop was set, even before the wait began, and the watch ends without posting.
        // False means the deadline passed: 180.0 seconds gives 180000 ms.
        if (control->wake.wait_until(lock, deadline, [&] { return control->stop; })) return;
        engine::MainThreadQueue::Post([control, this] {
            // A watch of an earlier sign-in never ends a later one.
            if (control->alive.load() && control == control_ && running_ && exchange_ == 0) {
                Finish(Failure("sign-in timed out"));
            }
        });
    });
    const std::string url = settings_.authorizationEndpoint + "?" +
                            UrlEncoding::Form({{"response_type", "code"},
                                               {"client_id", settings_.clientId},
                                               {"redirect_uri", redirectUri_},
                                               {"scope", settings_.scope},
                                               {"state", control_->state},
                                               {"code_challenge", UrlEncoding::Base64Url(Sha256(verifier_))},
                                               {"code_challenge_method", "S256"}});
    // The browser is opened last, when the listener is already up to take its redirect.
    if (!openBrowser || !openBrowser(url)) Finish(Failure("cannot open the browser"));
    return true;
}

void OAuthLoopback::OnRedirect(bool stateMatches, const std::string& code, const std::string& error) {
    // A redirect may have been queued just before the timeout or another failure finished the
    // sign-in; it is then dropped.
    if (!running_ || exchange_ != 0) return;
    StopListening();
    if (!stateMatches) return Finish(Failure("sign-in refused: the answer's state does not match"));
    if (!error.empty()) return Finish(Failure("sign-in refused by the account: " + error));
    if (code.empty()) return Finish(Failure("sign-in answer without a code"));
    Exchange(code);
}

void OAuthLoopback::Exchange(const std::string& code) {
    std::vector<std::pair<std::string, std::string>> fields = {
        {"code", code},
        {"client_id", settings_.clientId},
        {"redirect_uri", redirectUri_},
        {"grant_type", "authorization_code"},
        {"code_verifier", verifier_},
    };
    if (!settings_.clientSecret.empty()) fields.emplace_back("client_secret", settings_.clientSecret);
    HttpRequest request = UrlEncoding::FormPost(settings_.tokenEndpoint, fields);
    exchange_ = http_.Send(std::move(request), [this](const HttpResponse& response) {
        // Cleared before Finish, so a callback that destroys the loopback does not cancel a
        // request that has already been answered.
        exchange_ = 0;
        Finish(ReadTokens(response));
    });
}

void OAuthLoopback::Finish(OAuthResult result) {
    StopListening();
    running_ = false;
    port_ = 0;
    verifier_.clear();
    // The callback is moved out and the state reset first, and no member is touched after the
    // call, so onDone may start another sign-in or destroy the loopback.
    Callback onDone = std::move(onDone_);
    onDone_ = nullptr;
    if (onDone) onDone(result);
}

void OAuthLoopback::StopListening() {
    if (control_) {
        {
            // Set under the mutex so that the watch cannot miss the wake-up between testing stop
            // and going to sleep.
            std::lock_guard lock(control_->mutex);
            control_->stop = true;
        }
        control_->wake.notify_all();
    }
    // Finish calls this again after OnRedirect has; server_ was moved away the first time, so the
    // second call ends here.
    if (!server_) return;
    server_->stop();
    // A browser may hold an idle connection open until the read timeout: the listener is joined
    // on a thread of its own, so the main thread never waits for it.
    if (closing_.joinable()) closing_.join();
    closing_ = std::thread([listener = std::move(listener_), watch = std::move(watch_),
                            server = std::move(server_)]() mutable {
        // Neither thread exists when binding the port failed. The server is released last because
        // the listener runs on a plain pointer to it.
        if (listener.joinable()) listener.join();
        if (watch.joinable()) watch.join();
        server.reset();
    });
}

}  // namespace services::network
