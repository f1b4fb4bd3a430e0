// The game's scenes by build index: 1 the main menu, 2 the campaign scene, 3 the scene after the
// last campaign level, 4 to 6 the survival maps.
#pragma once

#include <map>

#include "engine/core/Scene.h"

namespace content {

inline constexpr int kMainMenuScene = 1;
inline constexpr int kOperationScene = 2;
inline constexpr int kCampaignEndScene = 3;
inline constexpr int kFirstSurvivalScene = 4;
inline constexpr int kLastSurvivalScene = 6;

std::map<int, engine::SceneDefinition> MakeBuildList();

}  // namespace content
