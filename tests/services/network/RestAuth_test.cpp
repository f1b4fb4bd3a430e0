// Sign-in with a Google ID token against the local sign-in emulator (it takes an unsigned token),
// the token refresh, the service's refusal, and the refresh token's file.
#include "services/network/RestAuth.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "services/network/RefreshTokenFile.h"
#include "services/network/UrlEncoding.h"
#include "tests/services/network/LoopbackServer.h"
#include "tests/services/network/Pump.h"

namespace services::network {
namespace {

using testsupport::LoopbackServer;
using testsupport::PumpUntil;

// Checks RestAuth against a sign-in emulator and against a port where nothing listens, then checks
// RefreshTokenFile on disk. One emulator serves the whole suite, while each test gets its own
// client and RestAuth. Wait turns the callback style into a returned result by pumping the
// main-thread queue. Where the emulator is not installed its tests are skipped, and the remaining
// ones still run.
std::filesystem::path WorkDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("core-defense-auth-" + std::to_string(::getpid()) + "-" + name);
}

// A Google ID token as the emulator accepts it: header {"alg":"none"}, the claims, no signature.
std::string UnsignedGoogleIdToken(const std::string& sub, const std::string& email, const std::string& name) {
    // Token times are whole seconds since 1970. The token is valid from now for 3600 seconds, one
    // hour.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    const nlohmann::json header = {{"alg", "none"}, {"typ", "JWT"}};
    const nlohmann::json claims = {{"sub", sub}, {"email", email}, {"name", name},
                                   {"iss", "accounts.google.com"}, {"aud", "core-defense-test-client"},
                                   {"iat", now}, {"exp", now + 3600}};
    return UrlEncoding::Base64Url(header.dump()) + "." + UrlEncoding::Base64Url(claims.dump()) + ".";
}

class RestAuthOnEmulator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without the emulator server_ stays empty and SetUp skips each test with the reason.
        if (LoopbackServer::Installed(nullptr)) server_ = LoopbackServer::AuthEmulator(WorkDir("emulator"));
    }
    // Ends the emulator when the suite is done instead of leaving it to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override {
        std::string why;
        if (!LoopbackServer::Installed(&why)) GTEST_SKIP() << why;
        // Installed but not running is a failure, not a reason to skip.
        ASSERT_TRUE(server_.has_value()) << "the sign-in emulator did not start";
        RestAuthSettings settings;
        // The emulator serves several hosted services from one address, so the service's host name
        // becomes the first part of the path.
        settings.identityToolkitUrl = server_->BaseUrl() + "/identitytoolkit.googleapis.com/v1";
        settings.secureTokenUrl = server_->BaseUrl() + "/securetoken.googleapis.com/v1";
        settings.apiKey = "test-api-key";
        // Built anew for each test, so no RestAuth carries over from one to the next.
        auth_.emplace(http_, settings);
    }
    template <typename Start>
    AuthResult Wait(Start start) {
        // The callback fills this while PumpUntil drains the queue. If the time limit passes, the
        // check is recorded as failed and the caller gets a default result.
        std::optional<AuthResult> result;
        start([&](const AuthResult& r) { result = r; });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result.value_or(AuthResult{});
    }

    static std::optional<LoopbackServer> server_;
    HttpClient http_;
    std::optional<RestAuth> auth_;
};

std::optional<LoopbackServer> RestAuthOnEmulator::server_;

// Signs in twice with one Google token, then renews the session with the refresh token from the
// first sign-in.
TEST_F(RestAuthOnEmulator, GoogleIdTokenSignsInAndItsRefreshTokenRenewsTheSession) {
    engine::MemoryLogSink log;
    const std::string google = UnsignedGoogleIdToken("google-ada", "ada@example.com", "Ada Lovelace");
    const AuthResult signedIn = Wait([&](auto done) { auth_->SignInWithGoogle(google, done); });
    ASSERT_TRUE(signedIn.ok) << signedIn.errorMessage;
    EXPECT_FALSE(signedIn.session.userId.empty());
    EXPECT_EQ(signedIn.session.displayName, "Ada Lovelace");
    EXPECT_EQ(signedIn.session.email, "ada@example.com");
    EXPECT_FALSE(signedIn.session.idToken.empty());
    EXPECT_FALSE(signedIn.session.refreshToken.empty());
    EXPECT_EQ(signedIn.session.expiresInSeconds, 3600);

    // The same Google account signs in to the same user.
    const AuthResult again = Wait([&](auto done) { auth_->SignInWithGoogle(google, done); });
    // The user id is the service's own and must stay the same for one Google account, or a
    // returning player would appear as somebody new.
    EXPECT_EQ(again.session.userId, signedIn.session.userId);

    const AuthResult renewed = Wait([&](auto done) { auth_->Refresh(signedIn.session.refreshToken, done); });
    ASSERT_TRUE(renewed.ok) << renewed.errorMessage;
    EXPECT_EQ(renewed.session.userId, signedIn.session.userId);
    EXPECT_FALSE(renewed.session.idToken.empty());
    // The exact lifetime of a renewed token is left open; it only has to be positive.
    EXPECT_GT(renewed.session.expiresInSeconds, 0);
    // The key from the settings must not appear in any line logged during these three requests.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find("test-api-key"), std::string::npos) << line.message;
    }
}

TEST_F(RestAuthOnEmulator, RefusalCarriesTheServiceCodeAndMessage) {
    const AuthResult refused = Wait([&](auto done) { auth_->SignInWithGoogle("not-a-token", done); });
    EXPECT_FALSE(refused.ok);
    // An answer from the service puts its HTTP status here, unlike the 0 of a service that cannot
    // be reached.
    EXPECT_EQ(refused.errorCode, 400);
    // The emulator's explanation repeats the token sent; only the error name is kept.
    EXPECT_EQ(refused.errorMessage, "INVALID_IDP_RESPONSE");
    const AuthResult badRefresh = Wait([&](auto done) { auth_->Refresh("not-a-refresh-token", done); });
    EXPECT_FALSE(badRefresh.ok);
    EXPECT_EQ(badRefresh.errorCode, 400);
}

// Needs no emulator: the port is a free one, so the connection fails and there is no status to
// report. The caller can tell this from a refusal by the 0, and still gets a message.
TEST(RestAuth, UnreachableServiceFailsWithCodeZero) {
    HttpClient http;
    RestAuthSettings settings;
    // The other address is left alone because this test makes no refresh request.
    settings.identityToolkitUrl = "http://127.0.0.1:" + std::to_string(LoopbackServer::FreePort()) + "/v1";
    RestAuth auth(http, settings);
    std::optional<AuthResult> result;
    auth.SignInWithGoogle("token", [&](const AuthResult& r) { result = r; });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->errorCode, 0);
    EXPECT_FALSE(result->errorMessage.empty());
}

TEST(RefreshTokenFile, IsWrittenForTheOwnerOnlyAndReadBack) {
    const auto folder = WorkDir("token");
    std::filesystem::create_directories(folder);
    const auto file = folder / "refresh-token";
    std::string error;
    ASSERT_TRUE(RefreshTokenFile::Save(file, "first", &error)) << error;
    ::chmod(file.c_str(), 0644);  // a copy that others could read is tightened by the next save
    // Opening an existing file for writing keeps its old permissions, so a save has to set them
    // again as well as replace the content.
    ASSERT_TRUE(RefreshTokenFile::Save(file, "second", &error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(RefreshTokenFile::Load(file), "second");
    RefreshTokenFile::Forget(file);
    // A forgotten file reads as no token at all, not as an empty one.
    EXPECT_FALSE(RefreshTokenFile::Load(file).has_value());
    // The folder "missing" was never made. Save does not create it but fails and says so in the
    // error.
    EXPECT_FALSE(RefreshTokenFile::Save(folder / "missing" / "token", "x", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace services::network
