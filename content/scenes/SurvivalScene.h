// A survival map scene: the map, the Core, the session manager in Survival, and the zombies of
// its first wave record.
#pragma once

#include <string>

namespace content {

// Builds the scene from the map data file of that name; a missing or bad file leaves an empty
// scene with an error in the log.
void BuildSurvivalScene(const std::string& mapFile);

}  // namespace content
