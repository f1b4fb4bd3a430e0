// The build's own settings (content/data/build.json): the store the build is distributed through,
// which the ad component carries and the update prompt asks. A damaged file, or a store name the
// game does not know, is reported and the build counts as a Google Play build.
#pragma once

#include <string_view>

#include "game/shell/AdMobType.h"

namespace content {

struct BuildSettings {
    AdMobType store = AdMobType::GooglePlayStore;
};

// Reads the settings from the text of a build file; sourceName names it in the log.
BuildSettings ParseBuildSettings(std::string_view text, std::string_view sourceName);
// The settings built into the game (read once per run).
const BuildSettings& LoadBuildSettings();

}  // namespace content
