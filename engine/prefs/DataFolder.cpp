// Choosing the player's data folder.
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The variable's value, or an empty view when it is unset or empty.
std::string_view Variable(const EnvironmentLookup& getEnv, const char* name) {
    // An empty std::function would throw when called, so a missing lookup counts as an unset
    // variable.
    const char* value = getEnv ? getEnv(name) : nullptr;
    // Building a string_view from a null pointer is undefined, hence the explicit empty view.
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::filesystem::path ResolveDataFolder(std::optional<std::string> flagValue) {
    return ResolveDataFolder(std::move(flagValue), [](const char* name) { return std::getenv(name); });
}

// An empty value counts as not given at each step and falls through to the next. The views are
// copied into the returned path, so the result does not depend on the environment's storage.
std::filesystem::path ResolveDataFolder(std::optional<std::string> flagValue, const EnvironmentLookup& getEnv) {
    if (flagValue && !flagValue->empty()) return std::filesystem::path(*flagValue);
    if (const std::string_view dir = Variable(getEnv, "CORE_DEFENSE_DATA_DIR"); !dir.empty()) {
        return std::filesystem::path(dir);
    }
    if (const std::string_view xdg = Variable(getEnv, "XDG_DATA_HOME"); !xdg.empty()) {
        const std::filesystem::path base(xdg);
        // A relative XDG_DATA_HOME such as "data" is skipped and HOME is tried next.
        if (base.is_absolute()) return base / "core-defense";
    }
    if (const std::string_view home = Variable(getEnv, "HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "core-defense";
    }
    Log::Warning("HOME is not set; player data is kept in ./core-defense-data");
    // This path is relative, so it follows the working directory of the process.
    return std::filesystem::path("./core-defense-data");
}

}  // namespace engine
