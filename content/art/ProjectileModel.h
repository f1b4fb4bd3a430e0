// What the turrets fire and the flash at the muzzle: a finned rocket, a stretched tracer, a
// star-shaped flash and the laser's glow, each pointing along +Z, the way a projectile faces its target in flight.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content {

// About 0.2 across and 0.6 long.
std::shared_ptr<engine::Mesh> RocketMesh();
std::vector<std::shared_ptr<engine::Material>> RocketMaterials();
// About 0.1 across and 0.4 long.
std::shared_ptr<engine::Mesh> TracerMesh();
// About 0.4 across.
std::shared_ptr<engine::Mesh> MuzzleFlashMesh();
// The laser's glow at the lens while it fires: a faceted ball 0.25 across.
std::shared_ptr<engine::Mesh> LaserGlowMesh();

}  // namespace content
