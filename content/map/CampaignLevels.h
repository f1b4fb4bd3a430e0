// The campaign's levels, read once from the built-in level files (level_01.json, level_02.json,
// ...), and the map template of each: the level's ground, roads, pads, Core and spawn points, with
// the marker objects the camera's intro flight looks for by tag.
#pragma once

#include <vector>

#include "content/map/LevelFile.h"
#include "game/map/LevelData.h"

namespace engine {
class Template;
}

namespace content {

// The level with that id, or none when the build has no such file or it cannot be read (which is
// logged once).
const LevelFile* CampaignLevel(int id);

// Every readable level as the catalogue holds it, in id order. Its map templates live as long as
// the program.
std::vector<LevelData> CampaignCatalogue();

// Turns a level file into the catalogue's record (the camera points become camera positions).
LevelData ToLevelData(const LevelFile& file, const engine::Template* map);

// Places the level's map, with its markers, under `parent`.
void PlaceLevelMap(const LevelFile& file, engine::Transform& parent);

}  // namespace content
