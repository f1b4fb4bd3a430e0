// Whole runs of the game with the network backends against the loopback services: the cloud
// record kept in step across runs and devices, and the services going away in the middle of a
// session without the game or the device's progress noticing more than a logged failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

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
const FakeAccount kBob{"google-bob", "bob@example.com", "Bob Marley"};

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
// Printed as its values when a comparison fails.
struct Progress {
    std::map<std::string, int> values;
    float experience = 0.0f;
    bool operator==(const Progress&) const = default;
};

void PrintTo(const Progress& progress, std::ostream* out) {
    for (const auto& [key, value] : progress.values) *out << key << "=" << value << " ";
    *out << "CoreCurrentXP=" << progress.experience;
}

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

// The built-in player's online route from the menu, typing `nickname` if the panel asks.
std::vector<std::string> OnlineRoute(const std::string& nickname, const fs::path& device, const char* strategy = "full") {
    return {"--headless", "--scene", "1", "--seed", "1", std::string("--autoplay=") + strategy, "--menu-route",
            "online", "--nickname", nickname, "--seconds", "7200", "--data-dir", device.string()};
}

// The leaderboard of survival map 1 as the route last read it from the panel ("menu autoplay:
// leaderboard row 1: NAME 20" lines), by rank.
std::map<int, std::pair<std::string, int>> BoardRead(const std::string& log) {
    std::map<int, std::pair<std::string, int>> rows;
    const std::string mark = "menu autoplay: leaderboard row ";
    for (auto at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        std::istringstream line(log.substr(at + mark.size(), log.find('\n', at) - at - mark.size()));
        int rank = 0;
        char colon = 0;
        std::string name;
        int round = 0;
        if (line >> rank >> colon >> name >> round) rows[rank] = {name, round};
    }
    return rows;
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

    GameRun Runner(const FakeAccount& account, const std::string& name = "runs") {
        GameRun run(CORE_DEFENSE_EXE, work_ / name);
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

    // A run of the route; the checks are the caller's (it may run on another thread).
    static testsupport::GameRunResult RouteRun(GameRun& run, const std::vector<std::string>& arguments) {
        return run.Run(arguments, 600.0);
    }

    // The summary of a run that must have ended well, with no secret in its log or summary.
    static nlohmann::json Ended(const testsupport::GameRunResult& result, const std::string& label) {
        EXPECT_EQ(result.exitCode, 0) << label << "\n" << result.err;
        EXPECT_TRUE(result.summary.has_value()) << label << "\n" << result.out;
        ExpectNoSecret(result.err + result.out);
        return result.summary.value_or(nlohmann::json::object());
    }

    static void ExpectNoSecret(const std::string& log) {
        EXPECT_EQ(log.find(OnlineServers::kApiKey), std::string::npos) << "the API key reached the log";
        EXPECT_EQ(log.find("fake-refresh."), std::string::npos) << "a refresh token reached the log";
        EXPECT_EQ(log.find("eyJhbGciOiJub25l"), std::string::npos) << "an ID token reached the log";
        for (const FakeAccount* account : {&kAda, &kBob})
            EXPECT_EQ(log.find(account->email), std::string::npos) << "an e-mail reached the log";
    }

    // The device's kept tokens are owner-only and appear in no log.
    static void ExpectKeptSafely(const fs::path& device, const std::string& log) {
        for (const char* kept : {"network-session", "network-account"}) {
            struct stat info {};
            ASSERT_EQ(::stat((device / kept).c_str(), &info), 0) << kept;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << kept;
        }
        std::ifstream in(device / "network-session");
        const auto session = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(session.is_object() && session["refreshToken"].is_string());
        EXPECT_EQ(log.find(session["refreshToken"].get<std::string>()), std::string::npos)
            << "the session's refresh token reached the log";
    }

    fs::path work_;
    std::optional<OnlineServers> servers_;
};

TEST_F(OnlineFlow, TwoPlayersAndASecondDeviceOnTheLeaderboardInOrder) {
    // Player 1 on device A and player 2 (basic turrets only) on device C, at the same time: each
    // signs in from the menu, names itself and plays survival map 1 until a defeat.
    const fs::path deviceA = Device("a");
    const fs::path deviceC = Device("c");
    servers_->WriteSettings(deviceA);
    servers_->WriteSettings(deviceC);
    GameRun ada = Runner(kAda, "ada");
    GameRun bob = Runner(kBob, "bob");
    testsupport::GameRunResult bobRun;
    std::thread second([&] { bobRun = RouteRun(bob, OnlineRoute("BobRounds", deviceC, "basic")); });
    const auto adaRun = RouteRun(ada, OnlineRoute("AdaRounds", deviceA));
    second.join();

    const auto first = Ended(adaRun, "player 1 on device A");
    ASSERT_EQ(first.value("signed_in", false), true) << first.dump() << "\n" << adaRun.err;
    EXPECT_EQ(first.value("nickname", ""), "AdaRounds");
    const int adaRound = first.value("round_reached", 0);
    EXPECT_GE(adaRound, 20) << first.dump();
    const auto unlocked = first.value("achievements_unlocked", nlohmann::json::array());
    for (const char* title : {"First zombie down", "Survive 20 rounds on map 1"})
        EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), title), unlocked.end()) << title << ": " << unlocked.dump();
    ExpectKeptSafely(deviceA, adaRun.err);
    const auto third = Ended(bobRun, "player 2 on device C");
    EXPECT_EQ(third.value("signed_in", false), true) << bobRun.err;
    EXPECT_EQ(third.value("nickname", ""), "BobRounds");
    const int bobRound = third.value("round_reached", 0);
    EXPECT_GE(bobRound, 2) << third.dump();

    // Device B, same account as A, fresh folder: signs in, finds the record and pulls it; the
    // board lists the player past round 20 already, so the route ends after its last look.
    const fs::path deviceB = Device("b");
    servers_->WriteSettings(deviceB);
    const auto pullRun = RouteRun(ada, OnlineRoute("AdaRounds", deviceB));
    const auto pulled = Ended(pullRun, "player 1 on device B");
    EXPECT_EQ(pulled.value("signed_in", false), true) << pullRun.err;
    EXPECT_NE(pullRun.err.find("Player found. Start Data synchronize"), std::string::npos) << pullRun.err;
    EXPECT_EQ(ReadProgress(deviceB), ReadProgress(deviceA)) << "device B does not hold device A's progress";
    ExpectKeptSafely(deviceB, pullRun.err);

    // The board read from the panel lists both players, the better round first.
    const auto rows = BoardRead(pullRun.err);
    std::vector<std::pair<std::string, int>> listed;
    for (const auto& [rank, row] : rows) listed.push_back(row);
    const std::vector<std::pair<std::string, int>> expected =
        adaRound >= bobRound ? std::vector<std::pair<std::string, int>>{{"AdaRounds", adaRound}, {"BobRounds", bobRound}}
                             : std::vector<std::pair<std::string, int>>{{"BobRounds", bobRound}, {"AdaRounds", adaRound}};
    EXPECT_EQ(listed, expected) << pullRun.err;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.begin()->first, 1);
    EXPECT_EQ(pulled.value("leaderboard_round", 0), adaRound) << pulled.dump();

    // The record behind the board holds the same.
    std::map<std::string, std::string> board;
    const nlohmann::json tree = servers_->Tree();
    for (const auto& [userId, entry] : tree["LeaderBoard"].items())
        board[Text(entry["PlayerName"])] = Text(entry["HIGHEST_ROUND"]);
    EXPECT_EQ(board, (std::map<std::string, std::string>{{"AdaRounds", std::to_string(adaRound)},
                                                          {"BobRounds", std::to_string(bobRound)}}));
}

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
    ExpectKeptSafely(device, during.err);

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
