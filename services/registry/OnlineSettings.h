// The player's choice of online backends: the file "online.json" in the data folder.
//
//   {
//     "backend": "local",              // "local" (the default) or "network"
//     "local": {
//       "account": "Ada"               // the account an interactive sign-in picks without asking
//     },
//     "network": {                     // read only when "backend" is "network"
//       "databaseUrl": "https://<project>.example/",   // the realtime database's address
//       "apiKey": "...",               // the project's web API key
//       "webClientId": "...",          // the OAuth web client id of the account sign-in
//       "authUrl": "https://...",      // the authentication service's address
//       "secureTokenUrl": "https://...",  // where the authentication renews its ID token
//       "tokenEndpoint": "https://...",   // where the account sign-in exchanges its code
//       "revokeEndpoint": "https://...",  // where a disconnect withdraws the account's access
//       "clientSecret": "..."          // the sign-in client's secret, if it has one (never logged)
//     }
//   }
//
// A missing file means the local backends. A damaged file (not JSON, wrong types, an unknown
// backend) is reported and the local backends are used; the file itself is left as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace services {

enum class BackendKind : std::uint8_t { Local, Network };

struct LocalSettings {
    // Empty: the account chosen last time, else the first account, else a new "Player".
    std::string account;
};

// The first three have no default and must be given; the addresses default to the hosted services.
struct NetworkSettings {
    std::string databaseUrl;
    std::string apiKey;
    std::string webClientId;
    std::string authUrl = "https://identitytoolkit.googleapis.com/v1";
    std::string secureTokenUrl = "https://securetoken.googleapis.com/v1";
    std::string tokenEndpoint = "https://oauth2.googleapis.com/token";
    std::string revokeEndpoint = "https://oauth2.googleapis.com/revoke";
    // Empty: none is sent.
    std::string clientSecret;
};

struct OnlineSettings {
    BackendKind backend = BackendKind::Local;
    LocalSettings local;
    NetworkSettings network;
    // Why the file could not be used (the local backends then apply); empty when it was fine or absent.
    std::string problem;

    static constexpr const char* kFileName = "online.json";
};

// Reads `dataFolder`/online.json. Never throws.
OnlineSettings LoadOnlineSettings(const std::filesystem::path& dataFolder);
// The same from the file's text (for tests and tools).
OnlineSettings ParseOnlineSettings(const std::string& text);

}  // namespace services
