// The desktop account sign-in: the test plays the browser and a token endpoint of its own. A
// browser sign-in gives the account its ID token names and keeps it for a silent sign-in; the
// player closing the page cancels; a missing client id or kept account fails with its status; a
// disconnect withdraws the kept token at the revoke endpoint and forgets it whatever the answer.
#include "services/network/NetworkSignIn.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "services/network/UrlEncoding.h"
#include "services/network/RefreshTokenFile.h"
#include "services/signin/SignInStatus.h"
#include "tests/services/network/Pump.h"

namespace services::network {
namespace {

using testsupport::PumpUntil;

// Drives NetworkSignIn through whole sign-ins with no real browser or account service. A server on
// a thread of its own answers as both the token and the revoke endpoint, and the callback given to
// the sign-in records the page address instead of opening it. Redirect reads the return address
// and the state out of that record and calls the listener the way a browser would. Results come
// back through the main-thread queue, so a test pumps it until its task completes. The kept token
// lives in the "account" file of a folder made afresh for each test, where tests plant a token or
// check that it is gone.
std::string Query(const std::string& url, const std::string& name) {
    const auto question = url.find('?');
    return question == std::string::npos ? std::string() : UrlEncoding::QueryValue(url.substr(question + 1), name);
}

// The parts are header, claims and an empty signature after the last dot. The token server and the
// test both build it here, and equal claims give equal text, so the whole token can be compared.
std::string IdTokenFor(const std::string& sub) {
    const nlohmann::json claims = {{"sub", sub}, {"name", "Zoe Bright"}, {"email", "zoe@example.com"}};
    return UrlEncoding::Base64Url(R"({"alg":"none"})") + "." + UrlEncoding::Base64Url(claims.dump()) + ".";
}

// The status travels as the code of the failure's first inner error. -1 means there is no failure
// or no inner error.
int StatusOf(const Task<SignInAccount>& task) {
    return task.Failure() && task.Failure()->FirstInner() ? task.Failure()->FirstInner()->code : -1;
}

class NetworkSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so a callback left by an earlier test would
        // otherwise run during this one.
        engine::MainThreadQueue::Clear();
        tokens_.set_keep_alive_max_count(1);  // stops without waiting out idle connections
        tokens_.Post("/token", [this](const httplib::Request& request, httplib::Response& reply) {
            const std::string grant = request.get_param_value("grant_type");
            // REFRESH-1 is the one refresh token this server hands out and honours. Another one,
            // such as "REVOKED", gets 400 invalid_grant, while an authorization code is accepted
            // unchecked.
            if (grant == "refresh_token" && request.get_param_value("refresh_token") != "REFRESH-1") {
                reply.status = 400;
                reply.set_content(R"({"error":"invalid_grant"})", "application/json");
                return;
            }
            // Both grants get this same answer, so a silent sign-in also receives an ID token for
            // g-1 with its name and email claims.
            const nlohmann::json answer = {{"id_token", IdTokenFor("g-1")},
                                           {"access_token", "A"}, {"refresh_token", "REFRESH-1"}, {"expires_in", 3599}};
            reply.set_content(answer.dump(), "application/json");
        });
        tokens_.Post("/revoke", [this](const httplib::Request& request, httplib::Response& reply) {
            std::lock_guard lock(revokeMutex_);
            revokedTokens_.push_back(request.get_param_value("token"));
            // The target keeps the query string, while the parameter lookup above finds a token in
            // the query or in the form body. Comparing the target with "/revoke" tells the two
            // apart.
            revokeTargets_.push_back(request.target);
            reply.status = revokeStatus_;
        });
        const int port = tokens_.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so the addresses below can name it. The loop
        // that follows waits until the server runs, so that requests and the stop in TearDown meet
        // a running server.
        thread_ = std::thread([this] { tokens_.listen_after_bind(); });
        while (!tokens_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        settings_.authorizationEndpoint = "https://accounts.example/auth";
        settings_.tokenEndpoint = "http://127.0.0.1:" + std::to_string(port) + "/token";
        settings_.revokeEndpoint = "http://127.0.0.1:" + std::to_string(port) + "/revoke";
        // The process id keeps test programs running side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("core-defense-signin-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Returning true reports the page as opened. The callback runs inside SignIn, which is why
        // tests read browserUrl_ straight after that call without pumping.
        signIn_ = std::make_unique<NetworkSignIn>(http_, settings_, folder_ / "account",
                                                  [this](const std::string& url) { browserUrl_ = url; return true; });
        signIn_->SetConfiguration({"client-1.example", true, true, false});
    }
    void TearDown() override {
        // The sign-in goes first, while the client and the server it uses still exist. The server
        // must stop before the join, because its thread stays in listen_after_bind until then.
        signIn_.reset();
        tokens_.stop();
        thread_.join();
        std::filesystem::remove_all(folder_);
    }
    // The browser coming back with `query` ("$STATE" stands for the state sent out).
    void Redirect(std::string query) {
        // 6 is the length of "$STATE". The state is encoded again so that a special character in
        // it survives the query.
        if (const auto at = query.find("$STATE"); at != std::string::npos) {
            query.replace(at, 6, UrlEncoding::Component(Query(browserUrl_, "state")));
        }
        const std::string redirect = Query(browserUrl_, "redirect_uri");
        const auto slash = redirect.find('/', std::string("http://").size());
        httplib::Client browser(redirect.substr(0, slash));
        // This blocks until the listener answers, and nobody drains the main-thread queue
        // meanwhile, so the listener has to answer without the main thread's help.
        browser.Get((redirect.substr(slash) + "?" + query).c_str());
    }

    httplib::Server tokens_;
    std::thread thread_;
    OAuthSettings settings_;
    std::filesystem::path folder_;
    HttpClient http_;
    std::unique_ptr<NetworkSignIn> signIn_;
    std::string browserUrl_;
    // What the revoke endpoint was sent (the server's thread writes them).
    std::mutex revokeMutex_;
    std::vector<std::string> revokedTokens_;
    std::vector<std::string> revokeTargets_;
    int revokeStatus_ = 200;
};

// Follows one account through its life: the code exchange leaves a kept token, the silent sign-in
// uses that token with no browser, and signing out ends it.
TEST_F(NetworkSignInTest, BrowserSignInGivesTheAccountAndKeepsItForASilentSignIn) {
    const auto task = signIn_->SignIn();
    EXPECT_EQ(Query(browserUrl_, "client_id"), "client-1.example");
    Redirect("code=C&state=$STATE");
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result().userId, "g-1");
    EXPECT_EQ(task.Result().displayName, "Zoe Bright");
    EXPECT_EQ(task.Result().email, "zoe@example.com");
    EXPECT_EQ(task.Result().idToken, IdTokenFor("g-1"));
    struct stat info {};
    ASSERT_EQ(::stat((folder_ / "account").c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The second value asks for the email. The server's ID token still carries one, so the empty
    // email below shows that the sign-in itself leaves it out.
    signIn_->SetConfiguration({"client-1.example", false, true, false});
    const auto silent = signIn_->SignInSilently();
    ASSERT_TRUE(PumpUntil([&] { return silent.IsCompleted(); }));
    ASSERT_TRUE(silent.IsSucceeded());
    EXPECT_EQ(silent.Result().userId, "g-1");
    EXPECT_EQ(silent.Result().email, "");  // not asked for this time

    signIn_->SignOut();
    const auto afterSignOut = signIn_->SignInSilently();
    EXPECT_EQ(StatusOf(afterSignOut), static_cast<int>(SignInStatus::SignInRequired));
}

// A refusal that carries the right state ends as a cancelled task, not a failed one.
TEST_F(NetworkSignInTest, ClosingThePageCancelsAndASignOutMeanwhileCancelsToo) {
    const auto closed = signIn_->SignIn();
    Redirect("error=access_denied&state=$STATE");
    ASSERT_TRUE(PumpUntil([&] { return closed.IsCompleted(); }));
    EXPECT_TRUE(closed.IsCancelled());

    const auto abandoned = signIn_->SignIn();
    // While one sign-in waits for its browser, a second fails at once with Interrupted. Neither
    // this check nor the cancel below needs pumping.
    EXPECT_EQ(StatusOf(signIn_->SignIn()), static_cast<int>(SignInStatus::Interrupted));
    signIn_->SignOut();
    EXPECT_TRUE(abandoned.IsCancelled());
}

TEST_F(NetworkSignInTest, PlaceholderClientIdGivesWayToTheSettingsOne) {
    settings_.clientId = "client-of-the-settings.example";
    // The fixture's own sign-in was built before clientId was set, so this test builds another
    // from the changed settings.
    NetworkSignIn signIn(http_, settings_, folder_ / "account", [this](const std::string& url) {
        browserUrl_ = url;
        return true;
    });
    signIn.SetConfiguration({"<your client id here>", true, true, false});
    const auto task = signIn.SignIn();
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(Query(browserUrl_, "client_id"), "client-of-the-settings.example");
    signIn.SetConfiguration({"client-1.example", true, true, false});
    // Ends the waiting sign-in first; otherwise the next SignIn would be refused as Interrupted.
    signIn.SignOut();
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(signIn.SignIn().IsFaulted());
    EXPECT_EQ(Query(browserUrl_, "client_id"), "client-1.example") << "a client id of the menu's own comes first";
}

// SignInRequired is reached in two ways: at once when no token is kept, and after a request when
// the endpoint refuses the kept one.
TEST_F(NetworkSignInTest, MissingClientIdOrKeptAccountFailsWithItsStatus) {
    // The fixture gives the settings no client id either, so nothing can replace the placeholder.
    signIn_->SetConfiguration({"<your client id here>", true, true, false});
    EXPECT_EQ(StatusOf(signIn_->SignIn()), static_cast<int>(SignInStatus::DeveloperError));
    signIn_->SetConfiguration({"client-1.example", true, true, false});
    EXPECT_EQ(StatusOf(signIn_->SignInSilently()), static_cast<int>(SignInStatus::SignInRequired));

    ASSERT_TRUE(RefreshTokenFile::Save(folder_ / "account", "REVOKED", nullptr));
    const auto refused = signIn_->SignInSilently();
    ASSERT_TRUE(PumpUntil([&] { return refused.IsCompleted(); }));
    EXPECT_EQ(StatusOf(refused), static_cast<int>(SignInStatus::SignInRequired));
    // A refused token is deleted, so the next silent sign-in does not offer it again.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "account"));
}

struct RevokeCase {
    const char* name;
    int status;           // the revoke endpoint's answer
    const char* logLine;  // the line that reports it
    engine::LogLevel level;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const RevokeCase& c, std::ostream* out) { *out << c.name; }

class DisconnectTest : public NetworkSignInTest, public ::testing::WithParamInterface<RevokeCase> {};

TEST_P(DisconnectTest, RevokesTheKeptTokenAndForgetsItWhateverTheAnswer) {
    engine::MemoryLogSink log;
    revokeStatus_ = GetParam().status;
    ASSERT_TRUE(RefreshTokenFile::Save(folder_ / "account", "REFRESH-SECRET-9", nullptr));
    signIn_->Disconnect();
    EXPECT_FALSE(std::filesystem::exists(folder_ / "account")) << "forgotten at once, before any answer";
    // The test holds no task for a disconnect, so the log line is its sign that the answer has
    // arrived.
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(GetParam().level, GetParam().logLine); }));
    {
        std::lock_guard lock(revokeMutex_);
        EXPECT_EQ(revokedTokens_, std::vector<std::string>{"REFRESH-SECRET-9"});
        EXPECT_EQ(revokeTargets_, std::vector<std::string>{"/revoke"}) << "the token goes in the body, not the address";
    }
    EXPECT_EQ(StatusOf(signIn_->SignInSilently()), static_cast<int>(SignInStatus::SignInRequired));
    // The token must not reach the log, even when the withdrawal fails and is reported.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("REFRESH-SECRET-9"), std::string::npos) << line.message;
}

// Both answers leave the account forgotten; they differ in the log line and its level.
INSTANTIATE_TEST_SUITE_P(
    Answers, DisconnectTest,
    ::testing::Values(RevokeCase{"Accepted", 200, "The account's access was withdrawn", engine::LogLevel::Info},
                      RevokeCase{"Refused", 400, "The account's access could not be withdrawn; it is forgotten on this device",
                                 engine::LogLevel::Warning}),
    [](const ::testing::TestParamInfo<RevokeCase>& info) { return std::string(info.param.name); });

TEST_F(NetworkSignInTest, DisconnectWithoutAKeptAccountSendsNothing) {
    engine::MemoryLogSink log;
    signIn_->Disconnect();
    // A second disconnect with a token: the server seeing only that one shows the first sent nothing.
    ASSERT_TRUE(RefreshTokenFile::Save(folder_ / "account", "REFRESH-2", nullptr));
    signIn_->Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(engine::LogLevel::Info, "The account's access was withdrawn"); }));
    std::lock_guard lock(revokeMutex_);
    // Had the first disconnect sent anything, even an empty token, the list would hold two
    // entries.
    EXPECT_EQ(revokedTokens_, std::vector<std::string>{"REFRESH-2"});
}

}  // namespace
}  // namespace services::network
