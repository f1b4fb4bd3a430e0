// The hosted services a whole game run talks to, stood in for on loopback: the database
// (firebase-server with its REST API), the sign-in emulator, and Google's side of the desktop
// sign-in (a token endpoint, and the browser the game finds as xdg-open). They can be stopped in
// the middle of a test and brought back with what they held; they stop with the object whatever
// happens.
//
// The database stand-in's REST API does not apply access rules (its rules only guard its own
// realtime protocol), so these runs go without them; the rules are checked on their own with
// targaryen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/GameRun.h"
#include "tests/services/network/LoopbackServer.h"

namespace testsupport {

// A Google account the stand-in browser signs in as.
struct FakeAccount {
    std::string sub;
    std::string email;
    std::string name;
    std::string Json() const;
};

class OnlineServers {
public:
    explicit OnlineServers(std::filesystem::path workDir);

    // Starts the three; false (with *why) when one does not come up.
    bool Start(std::string* why);
    // Stops the database and the sign-in emulator, keeping what they hold for Resume.
    void Stop();
    bool Resume(std::string* why);
    // Waits (30 s at most) until the sign-in emulator renews a device's kept session: one that
    // comes back takes its accounts in only after it has begun to listen.
    bool RenewsSessionOf(const std::filesystem::path& dataFolder) const;

    // Writes online.json with the network backends pointed here into a data folder.
    void WriteSettings(const std::filesystem::path& dataFolder) const;
    // Points a game run's browser at the stand-in, signing in as `account`.
    void PrepareRun(GameRun& run, const FakeAccount& account) const;
    // The database's whole tree (null when it cannot be read).
    nlohmann::json Tree() const;

    static constexpr const char* kApiKey = "flow-api-key-kept-out-of-the-log";
    static constexpr const char* kWebClientId = "core-defense-flow-client";

private:
    bool StartDatabaseAndAuth(std::string* why);

    std::filesystem::path workDir_;
    std::optional<LoopbackServer> database_;
    std::optional<LoopbackServer> auth_;
    std::optional<LoopbackServer> tokens_;
    int databasePort_ = 0;
};

}  // namespace testsupport
