// Starting, stopping and bringing back the loopback services of a game run.
#include "tests/app/OnlineServers.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "services/network/UrlEncoding.h"

namespace testsupport {

// Runs the token, database and sign-in services a game run talks to, and writes the settings that
// lead the game to them. Start clears the work folder and brings up all three; Stop saves the
// database tree and ends the database and the emulator, while the token endpoint stays up. Resume
// then starts those two again through the same helper as Start. WriteSettings has to follow either
// of them, since it copies the current addresses into the data folder.
std::string FakeAccount::Json() const { return nlohmann::json{{"sub", sub}, {"email", email}, {"name", name}}.dump(); }

OnlineServers::OnlineServers(std::filesystem::path workDir) : workDir_(std::move(workDir)) {}

// Start has emptied the folder, so no kept tree exists and an empty path is passed; after Stop the
// file is there and its path goes along. `why` must not be null, as a failure is written through
// it.
bool OnlineServers::StartDatabaseAndAuth(std::string* why) {
    const auto kept = workDir_ / "database-kept.json";
    database_ = LoopbackServer::Database(workDir_ / "database", databasePort_,
                                         std::filesystem::exists(kept) ? kept : std::filesystem::path());
    if (!database_) {
        *why = "the database stand-in did not start";
        return false;
    }
    // Remembered so that the next start asks for the same port again.
    databasePort_ = database_->Port();
    auth_ = LoopbackServer::AuthEmulator(workDir_ / "auth", workDir_ / "auth-kept");
    if (!auth_) {
        *why = "the sign-in emulator did not start";
        return false;
    }
    return true;
}

bool OnlineServers::Start(std::string* why) {
    if (!LoopbackServer::Installed(why)) return false;
    // Has to come before the services start: their folders lie beneath this one, and a tree kept
    // by an earlier test would be taken as the starting data.
    std::filesystem::remove_all(workDir_);
    tokens_ = LoopbackServer::TokenEndpoint(workDir_ / "tokens");
    if (!tokens_) {
        *why = "the stand-in token endpoint did not start";
        return false;
    }
    return StartDatabaseAndAuth(why);
}

void OnlineServers::Stop() {
    // Tree asks the running database over HTTP, so this must precede the reset. The temporary
    // stream closes with the statement, leaving the file written out before Resume looks for it.
    std::ofstream(workDir_ / "database-kept.json") << Tree().dump();
    database_.reset();
    // The emulator writes its accounts out as it goes, which takes a moment on a busy machine.
    if (auth_) auth_->Stop(60.0);
    auth_.reset();
}

bool OnlineServers::Resume(std::string* why) { return StartDatabaseAndAuth(why); }

bool OnlineServers::RenewsSessionOf(const std::filesystem::path& dataFolder) const {
    std::ifstream in(dataFolder / "network-session");
    const auto session = nlohmann::json::parse(in, nullptr, false);
    if (!auth_ || !session.is_object() || !session["refreshToken"].is_string()) return false;
    httplib::Client client("127.0.0.1", auth_->Port());
    client.set_read_timeout(5, 0);
    const std::string form = services::network::UrlEncoding::Form(
        {{"grant_type", "refresh_token"}, {"refresh_token", session["refreshToken"].get<std::string>()}});
    // Only a 200 ends the loop early; a refusal is retried like a failed connection. The 150
    // pauses of 200 ms add up to 30 seconds, plus the time the requests take.
    for (int attempt = 0; attempt < 150; ++attempt) {
        const auto reply = client.Post(std::string("/securetoken.googleapis.com/v1/token?key=") + kApiKey, form,
                                       "application/x-www-form-urlencoded");
        if (reply && reply->status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

void OnlineServers::WriteSettings(const std::filesystem::path& dataFolder) const {
    // The emulator's port changes when it comes back: a data folder's settings are written anew
    // before each run.
    const std::string auth = auth_ ? auth_->BaseUrl() : std::string("http://127.0.0.1:9");
    const std::string tokens = tokens_ ? tokens_->BaseUrl() : std::string("http://127.0.0.1:9");
    std::filesystem::create_directories(dataFolder);
    // The database address comes from the remembered port, not from database_, so it can be
    // written while the database is stopped.
    std::ofstream(dataFolder / "online.json") << nlohmann::json{
        {"backend", "network"},
        {"network",
         {{"databaseUrl", "http://127.0.0.1:" + std::to_string(databasePort_)},
          {"apiKey", kApiKey},
          {"webClientId", kWebClientId},
          {"authUrl", auth + "/identitytoolkit.googleapis.com/v1"},
          {"secureTokenUrl", auth + "/securetoken.googleapis.com/v1"},
          {"tokenEndpoint", tokens + "/token"},
          {"revokeEndpoint", tokens + "/revoke"}}}}
                                                            .dump(2);
}

void OnlineServers::PrepareRun(GameRun& run, const FakeAccount& account) const {
    const char* path = std::getenv("PATH");
    // The first folder in PATH wins, so programs in BrowserDir are found before others of the same
    // name.
    run.SetEnvironment("PATH", LoopbackServer::BrowserDir().string() + ":" + (path ? path : "/usr/bin:/bin"));
    run.SetEnvironment("CORE_DEFENSE_FAKE_ACCOUNT", account.Json());
}

// Null stands for a stopped database, a missing reply, a status other than 200 and a body that is
// not JSON, so callers check the type before looking inside.
nlohmann::json OnlineServers::Tree() const {
    if (!database_) return nullptr;
    httplib::Client client("127.0.0.1", database_->Port());
    client.set_read_timeout(5, 0);
    const auto reply = client.Get("/.json");
    if (!reply || reply->status != 200) return nullptr;
    auto tree = nlohmann::json::parse(reply->body, nullptr, false);
    return tree.is_discarded() ? nlohmann::json(nullptr) : tree;
}

}  // namespace testsupport
