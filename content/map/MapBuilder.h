// Places a map in the scene: the ground, the road surface, the walkable navigation mesh of the
// roads, the spawn points (tag "Respawn"), the Core (tag "Core") and the empty build nodes
// (tag "Node"), bonus pads and raised ground.
#pragma once

#include "content/map/RoadMapData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct PlacedMap {
    engine::GameObject* ground = nullptr;
    engine::GameObject* core = nullptr;
};

// The Core's health comes from the scene: campaign and survival Cores differ. The map's objects
// go under `parent` when one is given (a level's map template), else at the top of the scene.
PlacedMap PlaceRoadMap(const RoadMapData& map, float coreHealth, engine::Transform* parent = nullptr);

}  // namespace content
