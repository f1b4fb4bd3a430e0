// The authentication service over REST against the local sign-in emulator: a Google credential
// signs in (the state-changed notification comes before the task's continuation), the session is
// kept for the next run and renewed there, a sign-out forgets it, and refusals carry Auth codes.
#include "services/network/NetworkAuth.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/MainThreadQueue.h"
#include "services/auth/AuthError.h"
#include "services/network/RefreshTokenFile.h"
#include "services/network/UrlEncoding.h"
#include "tests/services/network/LoopbackServer.h"
#include "tests/services/network/Pump.h"

namespace services::network {
namespace {

using testsupport::LoopbackServer;
using testsupport::PumpUntil;

// Drives NetworkAuth over HTTP against one emulator shared by the suite, using identity tokens the
// helper here builds: header and claims in Base64Url, joined by a dot, and an empty signature part
// after the last dot because the algorithm is none. Each test begins with an empty session folder,
// so a kept session can only come from the test itself. Sign-ins and renewals finish later, so
// tests pump until a condition holds; checks made without pumping pin down what must already be
// true when a call returns.
std::string UnsignedGoogleIdToken(const std::string& sub, const std::string& email, const std::string& name) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    const nlohmann::json header = {{"alg", "none"}, {"typ", "JWT"}};
    const nlohmann::json claims = {{"sub", sub}, {"email", email}, {"name", name}, {"iss", "accounts.google.com"},
                                   {"aud", "core-defense-test-client"}, {"iat", now}, {"exp", now + 3600}};
    return UrlEncoding::Base64Url(header.dump()) + "." + UrlEncoding::Base64Url(claims.dump()) + ".";
}

// The emulator takes seconds to start, so one instance serves the suite and its accounts outlive a
// single test. The client, settings and session folder are made anew for each test.
class NetworkAuthOnEmulator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Only the answer matters here, hence the null; SetUp asks again and reports the reason
        // with the skip.
        if (LoopbackServer::Installed(nullptr)) {
            server_ = LoopbackServer::AuthEmulator(std::filesystem::temp_directory_path() /
                                                   ("core-defense-netauth-" + std::to_string(::getpid())));
        }
    }
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override {
        std::string why;
        // This has to come before the assertion: without the packages server_ is empty as well,
        // and a missing install would be reported as a failure.
        if (!LoopbackServer::Installed(&why)) GTEST_SKIP() << why;
        ASSERT_TRUE(server_.has_value()) << "the sign-in emulator did not start";
        // The emulator takes the hosted service's host name as the first part of the path.
        settings_.identityToolkitUrl = server_->BaseUrl() + "/identitytoolkit.googleapis.com/v1";
        settings_.secureTokenUrl = server_->BaseUrl() + "/securetoken.googleapis.com/v1";
        settings_.apiKey = "test-api-key";
        folder_ = std::filesystem::temp_directory_path() / ("core-defense-session-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by a killed run could carry this name and
        // bring a session into the test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path SessionFile() const { return folder_ / "session.json"; }

    static std::optional<LoopbackServer> server_;
    HttpClient http_;
    RestAuthSettings settings_;
    std::filesystem::path folder_;
};

std::optional<LoopbackServer> NetworkAuthOnEmulator::server_;

TEST_F(NetworkAuthOnEmulator, SignInIsKeptForTheNextRunAndSignOutForgetsIt) {
    std::string idToken;
    std::vector<std::string> order;
    {
        // This service lives in a block of its own, so what nextRun knows later comes from the
        // session file and not from an object still alive.
        NetworkAuth auth(http_, settings_, SessionFile(), [&](const std::string& token) { idToken = token; });
        EXPECT_EQ(auth.currentUser(), nullptr);
        auth.stateChanged().Subscribe([&] { order.push_back("state changed"); });
        const auto task = auth.SignInWithCredential(
            GoogleCredential::FromIdToken(UnsignedGoogleIdToken("google-zoe", "zoe@example.com", "Zoe Bright")));
        bool continued = false;
        task.ContinueWith([&](const Task<AuthUserPtr>&) { order.push_back("continuation"); continued = true; });
        ASSERT_TRUE(PumpUntil([&] { return continued; }));
        ASSERT_TRUE(task.IsSucceeded());
        EXPECT_EQ(order, (std::vector<std::string>{"state changed", "continuation"}));
        ASSERT_NE(auth.currentUser(), nullptr);
        EXPECT_EQ(auth.currentUser(), task.Result());
        EXPECT_EQ(auth.currentUser()->displayName, "Zoe Bright");
        EXPECT_EQ(auth.currentUser()->email, "zoe@example.com");
        EXPECT_FALSE(idToken.empty());
    }
    struct stat info {};
    ASSERT_EQ(::stat(SessionFile().c_str(), &info), 0);
    // The mask drops the file type bits. The file keeps a session alive across runs, so only its
    // owner may read or write it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Emptied so that a value seen later can only come from the renewal made by nextRun.
    idToken.clear();
    NetworkAuth nextRun(http_, settings_, SessionFile(), [&](const std::string& token) { idToken = token; });
    ASSERT_NE(nextRun.currentUser(), nullptr);  // current from the start
    EXPECT_EQ(nextRun.currentUser()->displayName, "Zoe Bright");
    ASSERT_TRUE(PumpUntil([&] { return !idToken.empty(); }));  // and renewed

    // A token with less than the margin left is renewed once, however often it is asked.
    std::vector<std::string> renewed;
    NetworkAuth watched(http_, settings_, SessionFile(), [&](const std::string& token) { renewed.push_back(token); });
    // The renewal made at start is the first entry, and the counts that follow build on it.
    ASSERT_TRUE(PumpUntil([&] { return renewed.size() == 1; }));
    // The token lives for about 3600 seconds. A margin of 300 is well below that, while 4000
    // exceeds its whole life, so with that margin even a fresh token is due.
    watched.RenewIfDue(300.0);
    // Waiting until both the queue and the client are idle gives a renewal started by mistake the
    // time to show up in the count.
    EXPECT_TRUE(PumpUntil([&] { return engine::MainThreadQueue::Pending() == 0 && http_.Pending() == 0; }));
    EXPECT_EQ(renewed.size(), 1u);  // an hour left: not due
    watched.RenewIfDue(4000.0);
    // Asked while the first renewal is still running, this must join it or do nothing: the list
    // grows from 1 to 2, not to 3.
    watched.RenewIfDue(4000.0);
    ASSERT_TRUE(PumpUntil([&] { return http_.Pending() == 0; }));
    EXPECT_EQ(renewed.size(), 2u);

    int changes = 0;
    nextRun.stateChanged().Subscribe([&] { ++changes; });
    // Nothing is pumped after this call, so the notification, the cleared user and the deleted
    // file must all be done when it returns.
    nextRun.SignOut();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(nextRun.currentUser(), nullptr);
    // The renewal had filled idToken, so it is empty now only because the sign-out passed an empty
    // token to the callback.
    EXPECT_TRUE(idToken.empty());
    EXPECT_FALSE(std::filesystem::exists(SessionFile()));
}

TEST_F(NetworkAuthOnEmulator, RefusedCredentialFailsWithAnAuthCodeAndChangesNothing) {
    NetworkAuth auth(http_, settings_, SessionFile());
    int changes = 0;
    auth.stateChanged().Subscribe([&] { ++changes; });
    const auto task = auth.SignInWithCredential(GoogleCredential::FromIdToken("not-a-token"));
    // Started while the first sign-in is still waiting, so it is refused as already in progress;
    // the first goes on and fails for its own reason.
    const auto second = auth.SignInWithCredential(GoogleCredential::FromIdToken("another"));
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    ASSERT_TRUE(task.IsFaulted());
    // The task's failure wraps the service error, so the code is read from the first inner one.
    const ServiceError* cause = task.Failure()->FirstInner();
    ASSERT_NE(cause, nullptr);
    EXPECT_EQ(cause->source, ErrorSource::Auth);
    EXPECT_EQ(cause->code, static_cast<int>(AuthError::InvalidCredential));
    EXPECT_EQ(second.Failure()->FirstInner()->code, static_cast<int>(AuthError::OperationInProgress));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(auth.currentUser(), nullptr);
}

TEST_F(NetworkAuthOnEmulator, SignInRunningWhenTheServiceGoesEndsCancelled) {
    auto auth = std::make_unique<NetworkAuth>(http_, settings_, SessionFile());
    const auto task = auth->SignInWithCredential(
        GoogleCredential::FromIdToken(UnsignedGoogleIdToken("google-ann", "ann@example.com", "Ann")));
    // The request is still under way. The task has to be cancelled by the destruction itself, as
    // the next check comes before any pumping.
    auth.reset();
    EXPECT_TRUE(task.IsCancelled());
    engine::MainThreadQueue::Drain();  // the answer, if any, finds nothing to call
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(NetworkAuthOnEmulator, KeptSessionThatIsRefusedSignsOutAndADamagedOneIsDropped) {
    // Well-formed, but with a refresh token the server did not issue. The user is therefore
    // current at first and goes only once the refusal has arrived.
    ASSERT_TRUE(RefreshTokenFile::Save(SessionFile(), R"({"userId":"u9","refreshToken":"forged"})", nullptr));
    NetworkAuth refused(http_, settings_, SessionFile());
    ASSERT_NE(refused.currentUser(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return refused.currentUser() == nullptr; }));
    EXPECT_FALSE(std::filesystem::exists(SessionFile()));

    // This text is not JSON. No pumping precedes the checks, so the constructor itself must drop
    // the file and leave no user.
    ASSERT_TRUE(RefreshTokenFile::Save(SessionFile(), "{damaged", nullptr));
    NetworkAuth damaged(http_, settings_, SessionFile());
    EXPECT_EQ(damaged.currentUser(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(SessionFile()));
}

}  // namespace
}  // namespace services::network
