// Start-up: builds the online services the settings choose, ready to hand to the engine.
#pragma once

#include <filesystem>
#include <functional>

#include "services/registry/OnlineServices.h"
#include "services/registry/OnlineSettings.h"

namespace services {

// Builds the network backends from their settings; returns an incomplete set if it cannot.
using NetworkBackendFactory =
    std::function<OnlineServices(const NetworkSettings& settings, const std::filesystem::path& dataFolder)>;

// The local backends, keeping their files in `dataFolder`.
OnlineServices MakeLocalServices(const std::filesystem::path& dataFolder, const LocalSettings& settings = {});

// Reads online.json and builds what it chooses. "network" without a factory, or a factory that
// gives an incomplete set, falls back on the local backends with a warning in the log; a damaged
// file is reported in the log as an error and the local backends are used.
OnlineServices ChooseServices(const std::filesystem::path& dataFolder, const NetworkBackendFactory& network = {});

}  // namespace services
