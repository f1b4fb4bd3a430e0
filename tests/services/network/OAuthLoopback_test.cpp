// The browser sign-in: the test plays the browser (it follows the authorization URL's redirect
// itself) and a token endpoint of its own takes the code exchange.
#include "services/network/OAuthLoopback.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/sha.h>

#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "services/network/UrlEncoding.h"
#include "tests/services/network/Pump.h"
#include "tests/support/CaseName.h"

namespace services::network {
namespace {

using testsupport::PumpUntil;

// Plays both outside parties of an OAuthLoopback sign-in. Start hands over a callback that records
// the authorization address, and Redirect visits the return address found in it, as a browser
// would. A token server on its own thread notes the form fields of the exchange in exchanged_ and
// answers with tokens or a refusal. The outcome reaches result_ through the main-thread queue, so
// tests pump until it has a value, except where the callback must come at once or not at all.
std::string Query(const std::string& url, const std::string& name) {
    const auto question = url.find('?');
    return question == std::string::npos ? std::string() : UrlEncoding::QueryValue(url.substr(question + 1), name);
}

// Works out the S256 challenge separately from the code under test: the SHA-256 digest of the
// verifier's text, in base64url. The digest is raw bytes that may include zeros, so its length is
// passed explicitly.
std::string Challenge(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return UrlEncoding::Base64Url(std::string(reinterpret_cast<const char*>(digest), sizeof digest));
}

class OAuthLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops callbacks queued by an earlier test, which would refer to objects that no longer
        // exist.
        engine::MainThreadQueue::Clear();
        tokenServer_.Post("/token", [this](const httplib::Request& request, httplib::Response& reply) {
            std::lock_guard lock(mutex_);
            // Noted before the status is looked at, so a refused exchange is recorded too. An
            // empty exchanged_ therefore means that no form reached this endpoint.
            exchanged_ = request.params;
            if (tokenStatus_ != 200) {
                reply.status = tokenStatus_;
                reply.set_content(R"({"error":"invalid_grant","error_description":"Bad Request"})", "application/json");
                return;
            }
            reply.set_content(R"({"id_token":"ID-TOKEN-X","access_token":"ACCESS-X","refresh_token":"REFRESH-X",)"
                              R"("expires_in":3599,"token_type":"Bearer"})",
                              "application/json");
        });
        tokenServer_.set_keep_alive_max_count(1);  // stops without waiting out idle connections
        // Binding comes before the thread starts, because the token address below needs the port.
        const int port = tokenServer_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { tokenServer_.listen_after_bind(); });
        while (!tokenServer_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        settings_.authorizationEndpoint = "https://accounts.example/auth";
        settings_.tokenEndpoint = "http://127.0.0.1:" + std::to_string(port) + "/token";
        settings_.clientId = "client-1";
    }
    void TearDown() override {
        // The thread leaves listen_after_bind once the server stops, so joining first would wait
        // forever.
        tokenServer_.stop();
        thread_.join();
    }
    // Starts a sign-in whose browser only records the URL.
    void Start(OAuthLoopback& signIn) {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(signIn.Start([this](const std::string& url) { browserUrl_ = url; return true; },
                                 [this](const OAuthResult& r) { result_ = r; }));
    }
    // The browser coming back to the listener; its answer's status.
    int Redirect(const std::string& query) {
        const std::string redirect = Query(browserUrl_, "redirect_uri");
        const std::string prefix = "http://127.0.0.1:";
        // Skipping the 17 characters of the prefix finds the slash after the port. With port 5000
        // that is index 21, which leaves "/callback" as the path.
        const auto slash = redirect.find('/', prefix.size());
        httplib::Client browser(redirect.substr(0, slash));
        const auto answer = browser.Get((redirect.substr(slash) + "?" + query).c_str());
        // -1 means no HTTP answer came at all, for example because nothing was listening.
        return answer ? answer->status : -1;
    }

    httplib::Server tokenServer_;
    std::thread thread_;
    std::mutex mutex_;
    // Written on the server's side and read by the tests, both under mutex_.
    httplib::Params exchanged_;
    int tokenStatus_ = 200;
    OAuthSettings settings_;
    std::string browserUrl_;
    // Stays empty until the sign-in calls back, which lets a test tell "no answer yet" from a
    // failure.
    std::optional<OAuthResult> result_;
};

TEST_F(OAuthLoopbackTest, RedirectWithTheRightStateExchangesTheCodeWithItsProofKey) {
    engine::MemoryLogSink log;
    HttpClient http;
    OAuthLoopback signIn(http, settings_);
    Start(signIn);
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // check.
    EXPECT_EQ(browserUrl_.rfind("https://accounts.example/auth?response_type=code&client_id=client-1", 0), 0u);
    EXPECT_EQ(Query(browserUrl_, "redirect_uri"), "http://127.0.0.1:" + std::to_string(signIn.Port()) + "/callback");
    EXPECT_EQ(Query(browserUrl_, "code_challenge_method"), "S256");
    const std::string state = Query(browserUrl_, "state");
    ASSERT_GE(state.size(), 16u);

    // The browser has its answer before the sign-in is finished: the result still has to come
    // through the queue.
    EXPECT_EQ(Redirect("code=AUTH-CODE-X&state=" + UrlEncoding::Component(state)), 200);
    ASSERT_TRUE(PumpUntil([&] { return result_.has_value(); }));
    ASSERT_TRUE(result_->ok) << result_->error;
    EXPECT_EQ(result_->idToken, "ID-TOKEN-X");
    EXPECT_EQ(result_->refreshToken, "REFRESH-X");
    EXPECT_EQ(result_->expiresInSeconds, 3599);
    EXPECT_FALSE(signIn.Running());
    {
        std::lock_guard lock(mutex_);
        // An absent field reads as empty text, so the checks below fail cleanly instead of reading
        // past the end of the map.
        auto field = [&](const char* name) { auto it = exchanged_.find(name); return it == exchanged_.end() ? "" : it->second; };
        EXPECT_EQ(field("code"), "AUTH-CODE-X");
        EXPECT_EQ(field("grant_type"), "authorization_code");
        EXPECT_EQ(field("redirect_uri"), Query(browserUrl_, "redirect_uri"));
        // 32 bytes are 256 bits, and at 6 bits a character base64url without padding needs 43
        // characters.
        EXPECT_EQ(field("code_verifier").size(), 43u);
        // The challenge went out through the browser and the verifier went straight to the token
        // endpoint. Matching them proves that both belong to the same sign-in.
        EXPECT_EQ(Challenge(field("code_verifier")), Query(browserUrl_, "code_challenge"));
    }
    // Neither the code nor any of the three tokens may show up in a log line.
    for (const auto& line : log.Lines()) {
        for (const char* secret : {"AUTH-CODE-X", "ID-TOKEN-X", "ACCESS-X", "REFRESH-X"}) {
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
        }
    }
}

struct RefusalCase {
    const char* name;
    std::string query;  // "$STATE" stands for the state that was sent out
    std::string error;
};

class OAuthLoopbackRefusal : public OAuthLoopbackTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused redirect is answered with 400 in the browser and with an error in the callback, and
// the token endpoint must not be called.
TEST_P(OAuthLoopbackRefusal, RedirectIsRefusedAndNoCodeIsExchanged) {
    HttpClient http;
    OAuthLoopback signIn(http, settings_);
    Start(signIn);
    std::string query = GetParam().query;
    // Only the 6 characters of "$STATE" are replaced, so "$STATEx" becomes the real state followed
    // by an x. That catches a comparison that looks only at the beginning.
    if (const auto at = query.find("$STATE"); at != std::string::npos) {
        query.replace(at, 6, Query(browserUrl_, "state"));
    }
    EXPECT_EQ(Redirect(query), 400);
    ASSERT_TRUE(PumpUntil([&] { return result_.has_value(); }));
    EXPECT_FALSE(result_->ok);
    EXPECT_EQ(result_->error, GetParam().error);
    std::lock_guard lock(mutex_);
    EXPECT_TRUE(exchanged_.empty());
}

// Shared by the four state cases: a wrong, missing, empty or overlong state is reported in the
// same words.
const std::string kStateRefused = "sign-in refused: the answer's state does not match";

// The last two cases carry the right state, so they get past that check and reach the account's
// own refusal and the missing code.
INSTANTIATE_TEST_SUITE_P(
    Redirects, OAuthLoopbackRefusal,
    ::testing::Values(RefusalCase{"wrong_state", "code=C&state=forged", kStateRefused},
                      RefusalCase{"missing_state", "code=C", kStateRefused},
                      RefusalCase{"empty_state", "code=C&state=", kStateRefused},
                      RefusalCase{"state_with_extra_text", "code=C&state=$STATEx", kStateRefused},
                      RefusalCase{"account_said_no", "error=access_denied&state=$STATE",
                                  "sign-in refused by the account: access_denied"},
                      RefusalCase{"no_code", "state=$STATE", "sign-in answer without a code"}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST_F(OAuthLoopbackTest, RefusedExchangeFailsWithTheEndpointsReason) {
    tokenStatus_ = 400;
    HttpClient http;
    OAuthLoopback signIn(http, settings_);
    Start(signIn);
    // The browser still gets 200, because its redirect was in order; the refused exchange is
    // reported through the callback alone.
    EXPECT_EQ(Redirect("code=STALE&state=" + UrlEncoding::Component(Query(browserUrl_, "state"))), 200);
    ASSERT_TRUE(PumpUntil([&] { return result_.has_value(); }));
    EXPECT_FALSE(result_->ok);
    // The message keeps the status and the short error name. The endpoint's error_description,
    // "Bad Request", is left out.
    EXPECT_EQ(result_->error, "token exchange refused (status 400): invalid_grant");
}

TEST_F(OAuthLoopbackTest, NoRedirectBeforeTheTimeoutFailsAndStopsListening) {
    // Set before the sign-in is built from these settings.
    settings_.timeoutSeconds = 0.2;
    HttpClient http;
    OAuthLoopback signIn(http, settings_);
    Start(signIn);
    // Noted while the listener is up, for the late visit at the end.
    const int port = signIn.Port();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(PumpUntil([&] { return result_.has_value(); }));
    EXPECT_FALSE(result_->ok);
    EXPECT_EQ(result_->error, "sign-in timed out");
    EXPECT_FALSE(signIn.Running());
    httplib::Client late("http://127.0.0.1:" + std::to_string(port));
    // With the listener gone the request gets no answer, and an empty result counts as false.
    EXPECT_FALSE(late.Get("/callback?code=C"));
}

TEST_F(OAuthLoopbackTest, BrowserThatCannotOpenFailsAtOnce) {
    HttpClient http;
    OAuthLoopback signIn(http, settings_);
    // Start returns true even though the browser did not open. The failure comes through the
    // callback before Start returns, hence no pumping.
    ASSERT_TRUE(signIn.Start([](const std::string&) { return false; }, [this](const OAuthResult& r) { result_ = r; }));
    ASSERT_TRUE(result_.has_value());
    EXPECT_EQ(result_->error, "cannot open the browser");
    EXPECT_FALSE(signIn.Running());
}

TEST_F(OAuthLoopbackTest, SignInDestroyedWhileWaitingCallsNothing) {
    HttpClient http;
    {
        OAuthLoopback signIn(http, settings_);
        Start(signIn);
        // The redirect is accepted, but the queue is not drained before the sign-in goes out of
        // scope.
        EXPECT_EQ(Redirect("code=C&state=" + UrlEncoding::Component(Query(browserUrl_, "state"))), 200);
    }
    // Runs whatever was queued before the sign-in was destroyed; none of it may reach the
    // callback.
    engine::MainThreadQueue::Drain();
    EXPECT_FALSE(result_.has_value());
}

}  // namespace
}  // namespace services::network
