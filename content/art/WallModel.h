// A road-block wall: two concrete barrier blocks side by side with hazard stripes and spikes on
// top, 4.6 wide (across a road of 4), 1.8 tall, 0.9 deep, standing on its origin, long along X.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content {

inline constexpr float kWallWidth = 4.6f;
inline constexpr float kWallHeight = 1.8f;
inline constexpr float kWallDepth = 0.9f;

std::shared_ptr<engine::Mesh> WallMesh();
std::vector<std::shared_ptr<engine::Material>> WallMaterials();

}  // namespace content
