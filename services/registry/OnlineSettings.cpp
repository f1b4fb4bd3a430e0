// Reading the player's choice of online backends.
#include "services/registry/OnlineSettings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace services {
namespace {

// Reads `section`.`name` into `out` when present; false (with `problem`) when it is not text.
bool ReadText(const nlohmann::json& section, const char* sectionName, const char* name, std::string& out,
              std::string& problem) {
    const auto found = section.find(name);
    // An absent key leaves out untouched, which is how the defaults in NetworkSettings survive a
    // file that does not mention them. A JSON null is present but not text, so it is refused.
    if (found == section.end()) return true;
    if (!found->is_string()) {
        problem = std::string("\"") + sectionName + "." + name + "\" must be text";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// Same contract as ReadText: absent is fine and changes nothing, a wrong type fails with problem
// set.
bool ReadSection(const nlohmann::json& root, const char* name, nlohmann::json& out, std::string& problem) {
    const auto found = root.find(name);
    if (found == root.end()) return true;
    if (!found->is_object()) {
        problem = std::string("\"") + name + "\" must be an object";
        return false;
    }
    out = *found;
    return true;
}

// Starts from fresh settings, so nothing read before the fault is kept and the backend is Local.
OnlineSettings Damaged(std::string problem) {
    OnlineSettings settings;
    settings.problem = std::move(problem);
    return settings;
}

}  // namespace

OnlineSettings ParseOnlineSettings(const std::string& text) {
    // The false turns exceptions off; bad text gives a discarded value instead, which has to be
    // tested before anything else. Empty text ends up here too, so an empty file counts as
    // damaged, not as missing.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return Damaged("it is not valid JSON");
    if (!root.is_object()) return Damaged("it must hold a JSON object");

    OnlineSettings settings;
    std::string problem;
    std::string backend = "local";
    // The message from ReadText is replaced because it would name "online.backend", while the key
    // sits at the top level of the file. The later match is exact, so "Network" with a capital is
    // refused.
    if (!ReadText(root, "online", "backend", backend, problem)) return Damaged("\"backend\" must be text");
    if (backend == "network") {
        settings.backend = BackendKind::Network;
    } else if (backend != "local") {
        return Damaged("\"backend\" is \"" + backend + "\"; it must be \"local\" or \"network\"");
    }
    // Empty objects stand in for absent sections, so the ReadText calls below find no keys and
    // keep the defaults.
    nlohmann::json local = nlohmann::json::object();
    nlohmann::json network = nlohmann::json::object();
    // The chain stops at the first failure, so problem describes that one, for example
    // "network.apiKey" must be text. Both sections are checked whichever backend is chosen: a
    // number as apiKey makes the file damaged even with "local".
    if (!ReadSection(root, "local", local, problem) || !ReadSection(root, "network", network, problem) ||
        !ReadText(local, "local", "account", settings.local.account, problem) ||
        !ReadText(network, "network", "databaseUrl", settings.network.databaseUrl, problem) ||
        !ReadText(network, "network", "apiKey", settings.network.apiKey, problem) ||
        !ReadText(network, "network", "webClientId", settings.network.webClientId, problem) ||
        !ReadText(network, "network", "authUrl", settings.network.authUrl, problem) ||
        !ReadText(network, "network", "secureTokenUrl", settings.network.secureTokenUrl, problem) ||
        !ReadText(network, "network", "tokenEndpoint", settings.network.tokenEndpoint, problem) ||
        !ReadText(network, "network", "revokeEndpoint", settings.network.revokeEndpoint, problem) ||
        !ReadText(network, "network", "clientSecret", settings.network.clientSecret, problem)) {
        return Damaged(problem);
    }
    return settings;
}

OnlineSettings LoadOnlineSettings(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / OnlineSettings::kFileName;
    std::error_code error;
    // The error_code overloads keep these checks from throwing. A missing file returns default
    // settings with an empty problem, which is what tells it apart from a damaged one.
    if (!std::filesystem::exists(file, error)) return {};
    // Catches a folder named online.json before the stream tries to open it.
    if (!std::filesystem::is_regular_file(file, error)) return Damaged("it is not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return Damaged("it cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Damaged("it cannot be read");
    return ParseOnlineSettings(text.str());
}

}  // namespace services
