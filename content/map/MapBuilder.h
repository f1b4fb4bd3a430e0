// Places a map in the scene: the ground, the road surface, the walkable navigation mesh of the
// roads, the spawn points (tag "Respawn"), the Core (tag "Core") and the empty build nodes
// (tag "Node").
#pragma once

#include "content/map/RoadMapData.h"

namespace engine {
class GameObject;
}

namespace content {

struct PlacedMap {
    engine::GameObject* ground = nullptr;
    engine::GameObject* core = nullptr;
};

// The Core's health comes from the scene: campaign and survival Cores differ.
PlacedMap PlaceRoadMap(const RoadMapData& map, float coreHealth);

}  // namespace content
