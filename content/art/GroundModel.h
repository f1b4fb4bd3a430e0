// The ground and the build pads. The ground is a 10 by 10 plane facing up (the size of the
// engine's plane, so a ground scaled to a map keeps its collider), laid in patches of two tones of
// grass. A pad is a square slab with bevelled top edges, 3 by 3, standing on its origin; its one
// sub-mesh takes the pad's own colour, which the game changes when the pad is selected.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Color.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content {

std::shared_ptr<engine::Mesh> GroundMesh();
std::vector<std::shared_ptr<engine::Material>> GroundMaterials(const engine::Color& grass);

// A pad of the given height [Limits: > 0.1]; registered as "BuildPad" + its height in cm.
std::shared_ptr<engine::Mesh> PadMesh(float height);

}  // namespace content
