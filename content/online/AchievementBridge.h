// The achievement bridge in a scene: the game service ids come from the designer's file
// (achievements.json, read once per run), and the first bridge of the run lives on across scenes.
#pragma once

#include <string_view>

namespace content {

// Reads the game service ids from the text of an ids file; false (reported) if it is damaged.
bool LoadAchievementIds(std::string_view text, std::string_view sourceName);
// Places the bridge, reading the built-in ids first if this run has not read them yet.
void PlaceAchievementBridge();

}  // namespace content
