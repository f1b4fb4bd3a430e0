// Building the network backends as one set, sharing one HTTP client.
#include "services/network/NetworkServices.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/crash/LocalCrashReports.h"
#include "services/dependency/LocalDependencyCheck.h"
#include "services/games/LocalGameService.h"
#include "services/network/HttpClient.h"
#include "services/network/NetworkAuth.h"
#include "services/network/NetworkDatabase.h"
#include "services/network/NetworkSignIn.h"
#include "services/network/SystemBrowser.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace services::network {
namespace {

// Where the sessions are kept between runs, in the data folder (owner-only files).
constexpr const char* kSessionFile = "network-session";
constexpr const char* kAccountFile = "network-account";

// The services that talk to the network, in the order they must be built. Members go in reverse
// order, so the HTTP client outlives every service that sends through it.
struct NetworkBackends {
    HttpClient http;
    std::shared_ptr<NetworkDatabase> database;
    std::unique_ptr<NetworkAuth> auth;
    std::unique_ptr<NetworkSignIn> signIn;
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// HTTPS, or plain HTTP only to this machine (the loopback stand-ins): a token never crosses the
// network in the clear.
bool SafeAddress(const std::string& url) {
    if (StartsWith(url, "https://")) return url.size() > 8;
    for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"}) {
        if (StartsWith(url, local)) return true;
    }
    return false;
}

void Build(NetworkBackends& backends, const NetworkSettings& settings, const std::filesystem::path& dataFolder) {
    backends.database = std::make_shared<NetworkDatabase>(backends.http, RestDatabaseSettings{settings.databaseUrl});
    RestAuthSettings auth;
    auth.identityToolkitUrl = settings.authUrl;
    auth.secureTokenUrl = settings.secureTokenUrl;
    auth.apiKey = settings.apiKey;
    // The database outlives the authentication (built before it), so the listener may hold it plainly.
    NetworkDatabase* database = backends.database.get();
    backends.auth = std::make_unique<NetworkAuth>(backends.http, std::move(auth), dataFolder / kSessionFile,
                                                  [database](const std::string& idToken) { database->SetIdToken(idToken); });
    OAuthSettings oauth;
    oauth.tokenEndpoint = settings.tokenEndpoint;
    oauth.revokeEndpoint = settings.revokeEndpoint;
    oauth.clientId = settings.webClientId;
    oauth.clientSecret = settings.clientSecret;
    backends.signIn = std::make_unique<NetworkSignIn>(backends.http, std::move(oauth), dataFolder / kAccountFile,
                                                      [](const std::string& url) { return SystemBrowser::Open(url); });
}

}  // namespace

std::optional<std::string> NetworkSettingsProblem(const NetworkSettings& settings) {
    if (settings.databaseUrl.empty()) return "\"network.databaseUrl\" is missing";
    if (settings.apiKey.empty()) return "\"network.apiKey\" is missing";
    if (settings.webClientId.empty()) return "\"network.webClientId\" is missing";
    const std::pair<const char*, const std::string*> addresses[] = {{"databaseUrl", &settings.databaseUrl},
                                                                    {"authUrl", &settings.authUrl},
                                                                    {"secureTokenUrl", &settings.secureTokenUrl},
                                                                    {"tokenEndpoint", &settings.tokenEndpoint},
                                                                    {"revokeEndpoint", &settings.revokeEndpoint}};
    for (const auto& [name, url] : addresses) {
        if (!SafeAddress(*url)) {
            return std::string("\"network.") + name + "\" must be an https:// address (http:// only to this machine)";
        }
    }
    return std::nullopt;
}

OnlineServices MakeNetworkServices(const NetworkSettings& settings, const std::filesystem::path& dataFolder) {
    if (const auto problem = NetworkSettingsProblem(settings)) {
        engine::Log::Warning("Online settings: " + *problem);
        return {};
    }
    auto backends = std::make_shared<NetworkBackends>();
    Build(*backends, settings, dataFolder);
    OnlineServices chosen;
    // Each pointer shares the set's ownership, so the client lives while any service does.
    chosen.database = std::shared_ptr<RealtimeDatabase>(backends, backends->database.get());
    chosen.auth = std::shared_ptr<Authentication>(backends, backends->auth.get());
    chosen.signIn = std::shared_ptr<AccountSignIn>(backends, backends->signIn.get());
    chosen.analytics = std::make_shared<LocalAnalytics>(dataFolder);
    chosen.crashReports = std::make_shared<LocalCrashReports>();
    chosen.games = std::make_shared<LocalGameService>(dataFolder);
    chosen.remoteConfig = std::make_shared<LocalRemoteConfig>(dataFolder);
    chosen.dependency = std::make_shared<LocalDependencyCheck>();
    chosen.backendName = "network";
    return chosen;
}

}  // namespace services::network
