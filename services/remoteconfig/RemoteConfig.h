// The remote configuration service: settings of the game published after its release (such as
// the newest version), fetched and activated on request. Main thread.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "services/core/Notification.h"
#include "services/core/Task.h"

namespace services {

// Where the settings in effect after a fetch came from.
enum class ConfigSource : std::uint8_t { Defaults, Cache, Remote };

struct ConfigResponse {
    ConfigSource source = ConfigSource::Defaults;
    // Why the fetch fell back on defaults or the cache; empty after a good fetch.
    std::string problem;
};

// Attributes sent with a fetch; the game sends both empty.
struct UserAttributes {
    std::map<std::string, std::string> values;
};
struct AppAttributes {
    std::map<std::string, std::string> values;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Fetches the settings and makes them the ones in effect. The task succeeds with the response
    // (a fetch that fell back on defaults still succeeds, with that source); the fetch-completed
    // notification is raised with the same response just before the task's continuations run.
    virtual Task<ConfigResponse> FetchAndActivate(const UserAttributes& user, const AppAttributes& app) = 0;
    virtual Notification<ConfigResponse>& fetchCompleted() = 0;

    // The setting under `key` as text, or none.
    virtual std::optional<std::string> GetText(const std::string& key) const = 0;
    // The setting read as a number; `fallback` when it is missing or not a number.
    double GetDouble(const std::string& key, double fallback = 0.0) const;
};

}  // namespace services
