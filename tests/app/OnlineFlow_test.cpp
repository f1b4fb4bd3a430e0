// Whole runs of the game with the network backends against the loopback services: the cloud
// record kept in step across runs and devices, and the services going away in the middle of a
// session without the game or the device's progress noticing more than a logged failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "engine/prefs/PrefsStore.h"
#include "game/online/RecordText.h"
#include "services/network/NetworkServices.h"
#include "services/registry/ServiceChoice.h"
#include "tests/app/GameRun.h"
#include "tests/app/OnlineServers.h"
#include "tests/services/network/Pump.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FakeAccount;
using testsupport::GameRun;
using testsupport::OnlineServers;

const FakeAccount kAda{"google-ada", "ada@example.com", "Ada Lovelace"};

// The progress the cloud record mirrors: store key, record node, record field.
struct Mirrored {
    const char* key;
    const char* node;
    const char* field;
};
constexpr Mirrored kMirrored[] = {
    {"CoreXP", "Users", "PlayerLevel"},
    {"CoreSkillPoint", "Users", "PlayerCurrentSkillPoint"},
    {"levelReached", "Users", "PlayerUnlockLevel"},
    {"levelReachedSurvival", "Users", "PlayerUnlockLevelSurvival"},
    {"MGTDamage", "UsersUpgrade", "MGTDamage"},
    {"MGTRange", "UsersUpgrade", "MGTRange"},
    {"MGTRateOfFire", "UsersUpgrade", "MGTRateOfFire"},
    {"LTDamage", "UsersUpgrade", "LTDamage"},
    {"LTRange", "UsersUpgrade", "LTRange"},
    {"QGTDamage", "UsersUpgrade", "QGTDamage"},
    {"QGTRange", "UsersUpgrade", "QGTRange"},
    {"QGTRateOfFire", "UsersUpgrade", "QGTRateOfFire"},
    {"RTDamage", "UsersUpgrade", "RTDamage"},
    {"RTRange", "UsersUpgrade", "RTRange"},
    {"RTRateOfFire", "UsersUpgrade", "RTRateOfFire"},
    {"STDamage", "UsersUpgrade", "STDamage"},
    {"STRange", "UsersUpgrade", "STRange"},
};

// The device's progress as its store holds it (the experience inside the level apart: a float).
struct Progress {
    std::map<std::string, int> values;
    float experience = 0.0f;
    bool operator==(const Progress&) const = default;
};

Progress ReadProgress(const fs::path& dataFolder) {
    const auto store = engine::PrefsStore::Open(dataFolder);
    Progress progress;
    for (const Mirrored& field : kMirrored) progress.values[field.key] = store->GetInt(field.key, 0);
    progress.experience = store->GetFloat("CoreCurrentXP", 0.0f);
    return progress;
}

std::string Text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_null() ? std::string("<none>") : value.dump();
}

class OnlineFlow : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        work_ = fs::temp_directory_path() / ("core-defense-flow-" + std::to_string(::getpid()) + "-" + test->name());
        servers_.emplace(work_ / "servers");
        std::string why;
        if (!testsupport::LoopbackServer::Installed(&why)) GTEST_SKIP() << why;
        ASSERT_TRUE(servers_->Start(&why)) << why;
    }
    void TearDown() override {
        servers_.reset();
        if (!HasFailure()) fs::remove_all(work_);
    }

    fs::path Device(const std::string& name) const { return work_ / ("device-" + name); }

    // Signs the account in on a device the way the menu's sign-in does, through the network set
    // the app builds, so the device's next run starts signed in. Returns the user id.
    std::string SignInOnDevice(const fs::path& device, const FakeAccount& account) {
        servers_->WriteSettings(device);
        const char* path = std::getenv("PATH");
        const std::string savedPath = path ? path : "";
        ::setenv("PATH", (testsupport::LoopbackServer::BrowserDir().string() + ":" + savedPath).c_str(), 1);
        ::setenv("CORE_DEFENSE_FAKE_ACCOUNT", account.Json().c_str(), 1);
        std::string userId;
        {
            const auto set = services::ChooseServices(device, services::network::MakeNetworkServices);
            set.signIn->SetConfiguration({"<your client id here>", true, true, false});
            const auto chosen = set.signIn->SignIn();
            if (testsupport::PumpUntil([&] { return chosen.IsCompleted(); }) && chosen.IsSucceeded()) {
                const auto signedIn =
                    set.auth->SignInWithCredential(services::GoogleCredential::FromIdToken(chosen.Result().idToken));
                if (testsupport::PumpUntil([&] { return signedIn.IsCompleted(); }) && signedIn.IsSucceeded())
                    userId = signedIn.Result()->userId;
            }
        }
        ::setenv("PATH", savedPath.c_str(), 1);
        ::unsetenv("CORE_DEFENSE_FAKE_ACCOUNT");
        return userId;
    }

    GameRun Runner(const FakeAccount& account) {
        GameRun run(CORE_DEFENSE_EXE, work_ / "runs");
        servers_->PrepareRun(run, account);
        return run;
    }

    // Waits (10 s of wall time at most) until the database holds `node`/`userId`/`field`.
    bool CloudHolds(const std::string& node, const std::string& userId, const std::string& field) {
        return testsupport::PumpUntil(
            [&] {
                const auto tree = servers_->Tree();
                return tree.is_object() && tree.contains(node) && tree[node].contains(userId) &&
                       tree[node][userId].contains(field);
            },
            10.0);
    }

    static void ExpectNoSecret(const std::string& log) {
        EXPECT_EQ(log.find(OnlineServers::kApiKey), std::string::npos) << "the API key reached the log";
        EXPECT_EQ(log.find("fake-refresh."), std::string::npos) << "a refresh token reached the log";
        EXPECT_EQ(log.find("eyJhbGciOiJub25l"), std::string::npos) << "an ID token reached the log";
    }

    fs::path work_;
    std::optional<OnlineServers> servers_;
};

TEST_F(OnlineFlow, ServersStoppedMidSessionTheGameGoesOnAndTheNextRunReconciles) {
    const fs::path device = Device("a");
    const std::string userId = SignInOnDevice(device, kAda);
    ASSERT_FALSE(userId.empty()) << "the sign-in through the network set failed";
    GameRun run = Runner(kAda);

    // The campaign from the menu; once the first victory has reached the record, the services go.
    servers_->WriteSettings(device);
    nlohmann::json cloudAtStop;
    bool stopped = false;
    const auto during = run.Run({"--headless", "--scene", "1", "--seed", "1", "--autoplay", "--seconds", "1200",
                                 "--data-dir", device.string()},
                                240.0, {{"(1 levels won)", [&] {
                                             if (!CloudHolds("Users", userId, "PlayerLevel")) return;
                                             cloudAtStop = servers_->Tree()["Users"][userId];
                                             servers_->Stop();
                                             stopped = true;
                                         }}});
    ASSERT_TRUE(stopped) << "the first victory never reached the record\n" << during.err;
    ASSERT_EQ(during.exitCode, 0) << during.err;
    ASSERT_TRUE(during.summary.has_value()) << during.out;
    const int levelsWon = during.summary->value("levels_won", 0);
    EXPECT_GE(levelsWon, 2) << "the game did not go on after the services stopped";
    EXPECT_NE(during.err.find("Database write to Users/" + userId), std::string::npos)
        << "no write failed while the services were away\n" << during.err;
    ExpectNoSecret(during.err);

    // The device kept what it won while the record could not follow.
    const Progress kept = ReadProgress(device);
    EXPECT_EQ(kept.values.at("levelReached"), levelsWon + 1);
    const int levelAtStop = RecordText::ParseInt(Text(cloudAtStop["PlayerLevel"])).value_or(0);
    EXPECT_GT(kept.values.at("CoreXP"), levelAtStop) << "no progress was made while the services were away";

    // The services come back: the next run's synchronisation finds the device ahead and pushes.
    std::string why;
    ASSERT_TRUE(servers_->Resume(&why)) << why;
    ASSERT_TRUE(servers_->RenewsSessionOf(device)) << "the sign-in emulator came back without the account";
    servers_->WriteSettings(device);
    const auto after = run.Run({"--headless", "--scene", "1", "--seconds", "900", "--data-dir", device.string()}, 60.0);
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_NE(after.err.find("Wait database"), std::string::npos) << "the kept sign-in was not taken up\n" << after.err;
    EXPECT_NE(after.err.find("Database is ready."), std::string::npos) << after.err;
    ExpectNoSecret(after.err);
    EXPECT_EQ(ReadProgress(device), kept) << "the synchronisation changed the device's progress";

    const nlohmann::json tree = servers_->Tree();
    for (const Mirrored& field : kMirrored) {
        const nlohmann::json& held = tree[field.node][userId][field.field];
        EXPECT_EQ(Text(held), std::to_string(kept.values.at(field.key))) << field.node << "/" << field.field;
    }
    const auto experience = RecordText::ParseFloat(Text(tree["Users"][userId]["PlayerCurrentXP"]));
    ASSERT_TRUE(experience.has_value());
    EXPECT_EQ(*experience, kept.experience);
}

}  // namespace
