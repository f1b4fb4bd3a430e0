// The sign-in through the network set the app builds from online.json, against the loopback
// servers: the stand-in browser answers the Google page, the sign-in emulator takes the account's
// ID token, the kept tokens are owner-only and never logged; then the once-a-frame upkeep renews
// the ID token only when it is close to running out.
#include "app/OnlineUpkeep.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/network/NetworkAuth.h"
#include "services/network/NetworkServices.h"
#include "services/registry/OnlineServices.h"
#include "services/registry/ServiceChoice.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/services/network/LoopbackServer.h"

namespace {

using testsupport::LoopbackServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kApiKey = "upkeep-api-key-kept-out-of-the-log";

class OnlineUpkeepOnLoopback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!LoopbackServer::Installed(nullptr)) return;
        const auto work = std::filesystem::temp_directory_path() / ("core-defense-upkeep-" + std::to_string(::getpid()));
        auth_ = LoopbackServer::AuthEmulator(work / "auth");
        database_ = LoopbackServer::Database(work / "database");
        tokens_ = LoopbackServer::TokenEndpoint(work / "tokens");
    }
    static void TearDownTestSuite() {
        auth_.reset();
        database_.reset();
        tokens_.reset();
    }

    void SetUp() override {
        std::string why;
        if (!LoopbackServer::Installed(&why)) GTEST_SKIP() << why;
        ASSERT_TRUE(auth_ && database_ && tokens_) << "a loopback server did not start";
        const std::string auth = auth_->BaseUrl();
        std::ofstream(folder.path() / services::OnlineSettings::kFileName) << nlohmann::json{
            {"backend", "network"},
            {"network",
             {{"databaseUrl", database_->BaseUrl()}, {"apiKey", kApiKey}, {"webClientId", "core-defense-test-client"},
              {"authUrl", auth + "/identitytoolkit.googleapis.com/v1"},
              {"secureTokenUrl", auth + "/securetoken.googleapis.com/v1"},
              {"tokenEndpoint", tokens_->BaseUrl() + "/token"},
              {"revokeEndpoint", tokens_->BaseUrl() + "/revoke"}}}};
        // The set opens the sign-in page with xdg-open from PATH: the stand-in comes first.
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        ::setenv("PATH", (LoopbackServer::BrowserDir().string() + ":" + savedPath_).c_str(), 1);
        ::setenv("CORE_DEFENSE_FAKE_ACCOUNT",
                 R"({"sub":"google-ada","email":"ada@example.com","name":"Ada Lovelace"})", 1);
    }
    void TearDown() override {
        if (!savedPath_.empty()) ::setenv("PATH", savedPath_.c_str(), 1);
        ::unsetenv("CORE_DEFENSE_FAKE_ACCOUNT");
    }

    // Frames until `done` holds (30 s of wall time at most, a safety net only).
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (Clock::now() > deadline) return false;
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static mode_t ModeOf(const std::filesystem::path& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    static std::optional<LoopbackServer> auth_;
    static std::optional<LoopbackServer> database_;
    static std::optional<LoopbackServer> tokens_;
    engine::MemoryLogSink log;
    engine::Engine engine;
    servicestest::TempFolder folder;
    std::string savedPath_;
};

std::optional<LoopbackServer> OnlineUpkeepOnLoopback::auth_;
std::optional<LoopbackServer> OnlineUpkeepOnLoopback::database_;
std::optional<LoopbackServer> OnlineUpkeepOnLoopback::tokens_;

TEST_F(OnlineUpkeepOnLoopback, BrowserSignInThroughTheSetThenTheUpkeepRenewsOnlyWhenDue) {
    auto& chosen = engine.Service<services::OnlineServices>();
    chosen = services::ChooseServices(folder.path(), services::network::MakeNetworkServices);
    ASSERT_EQ(chosen.backendName, "network");
    engine.Service<app::OnlineUpkeep>().Watch(chosen);

    // The menu hands over its configuration, the placeholder client id included.
    chosen.signIn->SetConfiguration({"<your client id here>", true, true, false});
    const auto account = chosen.signIn->SignIn();
    ASSERT_TRUE(FramesUntil([&] { return account.IsCompleted(); }));
    ASSERT_TRUE(account.IsSucceeded()) << account.Failure()->ToString();
    EXPECT_EQ(account.Result().email, "ada@example.com");
    const auto signedIn =
        chosen.auth->SignInWithCredential(services::GoogleCredential::FromIdToken(account.Result().idToken));
    ASSERT_TRUE(FramesUntil([&] { return signedIn.IsCompleted(); }));
    ASSERT_TRUE(signedIn.IsSucceeded()) << signedIn.Failure()->ToString();
    ASSERT_NE(chosen.auth->currentUser(), nullptr);
    EXPECT_EQ(chosen.auth->currentUser()->displayName, "Ada Lovelace");
    EXPECT_EQ(chosen.auth->currentUser()->email, "ada@example.com");
    for (const char* kept : {"network-session", "network-account"})
        EXPECT_EQ(ModeOf(folder.path() / kept), 0600u) << kept;

    // The token's clock is the test's from here: an hour's ID token is not due at first.
    auto* auth = dynamic_cast<services::network::NetworkAuth*>(chosen.auth.get());
    ASSERT_NE(auth, nullptr);
    Clock::time_point now = Clock::now();
    auth->SetClock([&now] { return now; });
    const Clock::time_point firstExpiry = auth->idTokenExpiresAt();
    ASSERT_GT(firstExpiry, now + std::chrono::minutes(50));
    engine.RunFrames(30);
    EXPECT_FALSE(auth->renewing()) << "renewing with most of an hour left";
    EXPECT_EQ(auth->idTokenExpiresAt(), firstExpiry) << "renewed with most of an hour left";

    // Four minutes left: the next frame asks for a new token, which lasts another hour.
    now = firstExpiry - std::chrono::minutes(4);
    ASSERT_TRUE(FramesUntil([&] { return auth->idTokenExpiresAt() != firstExpiry; })) << "never renewed";
    EXPECT_GT(auth->idTokenExpiresAt(), now + std::chrono::minutes(50));
    EXPECT_NE(chosen.auth->currentUser(), nullptr) << "the renewal kept the player signed in";

    // The database takes writes with the renewed token.
    const auto write = chosen.database->Reference("Users/" + chosen.auth->currentUser()->userId)
                           .UpdateChildren({{"PlayerLevel", "3"}});
    ASSERT_TRUE(FramesUntil([&] { return write.IsCompleted(); }));
    EXPECT_TRUE(write.IsSucceeded());

    const std::string idToken = account.Result().idToken;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(kApiKey), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(idToken), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("fake-refresh."), std::string::npos) << line.message;
    }
}

}  // namespace
