// Reading the build's settings.
#include "content/shell/BuildSettings.h"

#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/data/EmbeddedData.h"
#include "engine/core/Log.h"

namespace content {
namespace {

// Turns the embedded build file into settings by matching its store name against this table.
// LoadBuildSettings fetches the text once and passes it to ParseBuildSettings, which starts from
// the default store and replaces it only on an exact, case-sensitive match. Each failure returns
// that default, so callers get usable settings without handling errors.
constexpr std::array<std::pair<std::string_view, AdMobType>, 5> kStores{{
    {"GooglePlayStore", AdMobType::GooglePlayStore},
    {"AppleAppStore", AdMobType::AppleAppStore},
    {"GalaxyStore", AdMobType::GalaxyStore},
    {"MiStore", AdMobType::MiStore},
    {"TESTStore", AdMobType::TESTStore},
}};

// The message announces the fallback, so call this only while the store is still the default.
void Complain(std::string_view sourceName, const std::string& why) {
    engine::Log::Error("Build settings '" + std::string(sourceName) + "' " + why + "; the build counts as a Google Play build");
}

}  // namespace

BuildSettings ParseBuildSettings(std::string_view text, std::string_view sourceName) {
    BuildSettings settings;
    std::string name;
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        // Valid JSON without a store keeps the default and logs nothing.
        if (!document.is_object() || !document.contains("store")) return settings;
        // A store that is not a string throws here and is reported like broken JSON.
        name = document.at("store").get<std::string>();
    } catch (const std::exception& error) {
        Complain(sourceName, std::string("cannot be read: ") + error.what());
        return settings;
    }
    for (const auto& [storeName, store] : kStores) {
        if (storeName == name) {
            settings.store = store;
            return settings;
        }
    }
    Complain(sourceName, "name an unknown store '" + name + "'");
    return settings;
}

const BuildSettings& LoadBuildSettings() {
    // The static runs this lambda on the first call only, so later callers share one object.
    static const BuildSettings settings = [] {
        constexpr std::string_view kFile = "build.json";
        const auto text = EmbeddedData(kFile);
        return text ? ParseBuildSettings(*text, kFile) : BuildSettings{};
    }();
    return settings;
}

}  // namespace content
