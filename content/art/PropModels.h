// The scenery beside the roads: pines and round trees, rocks and fence lengths. Each stands on
// its origin; a scene turns and scales its copies for variety, so a few meshes make a varied map.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content {

enum class PropKind { Pine, RoundTree, Rock, Fence };
inline constexpr int kPropKindCount = 4;

// A fence length runs along X, this long.
inline constexpr float kFenceLength = 3.0f;

std::shared_ptr<engine::Mesh> PropMesh(PropKind kind);
std::vector<std::shared_ptr<engine::Material>> PropMaterials(PropKind kind);

}  // namespace content
