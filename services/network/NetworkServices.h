// The network backends as one set for the app: one HTTP client for the run, the hosted database,
// authentication and account sign-in built from online.json's network section, and the local
// analytics, game service, remote settings, crash switch and dependency check beside them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "services/registry/OnlineServices.h"
#include "services/registry/OnlineSettings.h"

namespace services::network {

// Why the network section cannot be used (a setting missing, or an address that would send the
// player's token in the clear); nullopt when it is fine. Names the setting, never its value.
std::optional<std::string> NetworkSettingsProblem(const NetworkSettings& settings);

// The set for ChooseServices; an incomplete set (with a warning naming the setting) when the
// section cannot be used. The services share one HTTP client, which lives as long as any of them.
OnlineServices MakeNetworkServices(const NetworkSettings& settings, const std::filesystem::path& dataFolder);

}  // namespace services::network
