// The store a build is distributed through. The update prompt offers itself only for Google Play.
#pragma once

#include <cstdint>

enum class AdMobType : std::int32_t { GooglePlayStore = 0, AppleAppStore = 1, GalaxyStore = 2, MiStore = 3, TESTStore = 4 };
