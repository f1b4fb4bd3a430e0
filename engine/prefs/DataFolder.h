// Where the player's data (the progress store) lives.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Looks up an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The data folder, first match wins:
//   1. the --data-dir flag value, if given and non-empty;
//   2. $CORE_DEFENSE_DATA_DIR, if non-empty;
//   3. $XDG_DATA_HOME/core-defense, if XDG_DATA_HOME is non-empty and absolute;
//   4. $HOME/.local/share/core-defense, if HOME is non-empty;
//   5. ./core-defense-data, with a warning.
std::filesystem::path ResolveDataFolder(std::optional<std::string> flagValue);
// The same with the environment looked up through `getEnv`.
std::filesystem::path ResolveDataFolder(std::optional<std::string> flagValue, const EnvironmentLookup& getEnv);

}  // namespace engine
