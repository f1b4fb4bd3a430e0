// The campaign scene, "_scene_Operation": it holds no map of its own. The level catalogue places
// the selected level's map half a second after the scene starts and hands its waves, money,
// turret slots, camera limits and intro flags on; the camera flies the intro tour, the road
// manager keeps the walls of the road-block levels.
#pragma once

namespace content {

void BuildOperationScene();

}  // namespace content
