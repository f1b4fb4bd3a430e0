// Trees, rocks and fences over a map's open ground: never on a road, a build pad, the Core or a
// spawn point, and the same on every run (their places come from the map alone, not from the
// game's random numbers). Looks only: no colliders, tags or layers, so they change no rule.
#pragma once

#include "content/map/RoadMapData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Places the scenery under one new object, "Scenery" (a child of `parent` when given), and returns it.
engine::GameObject* PlaceScenery(const RoadMapData& map, engine::Transform* parent = nullptr);

// Whether a prop of `radius` at `point` stays clear of the roads, pads, raised ground, Core and
// spawn points.
bool IsOpenGround(const RoadMapData& map, const engine::Vector3& point, float radius);

}  // namespace content
