// The looks of the area effects and the lightning: a flat ring on the road marking an effect's
// reach, and a jagged bolt 8 high striking down to its origin.
#pragma once

#include <memory>

namespace engine {
class Mesh;
}

namespace content {

// A ring lying on the ground, `radius` to its outer edge [Limits: > 0.2].
std::shared_ptr<engine::Mesh> EffectRingMesh(float radius);
std::shared_ptr<engine::Mesh> LightningBoltMesh();

}  // namespace content
