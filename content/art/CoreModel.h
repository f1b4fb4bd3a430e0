// The Core: an eight-sided bunker under a dome, with a glowing crystal on top and four pylons at
// its corners, about 5 wide and 3.5 tall, standing on the ground at its origin.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Color.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content {

std::shared_ptr<engine::Mesh> CoreMesh();
// The shell in `shell`'s colour, concrete, the crystal's glow and dark metal.
std::vector<std::shared_ptr<engine::Material>> CoreMaterials(const engine::Color& shell);

}  // namespace content
