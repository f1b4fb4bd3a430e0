// Effect rings and lightning bolts.
#include "content/art/EffectModels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector3;

// Makes the flat ring and the lightning bolt, each as a single sub-mesh numbered 0. The public
// functions work out a name and leave it to SharedMesh to decide whether the builder has to run.
// Ring meshes are kept per radius, while the bolt has one fixed shape.
constexpr int kRingSegments = 20;
constexpr float kRingWidth = 0.25f;
constexpr float kRingHeight = 0.03f;  // just over the road

std::shared_ptr<engine::Mesh> BuildRing(float radius, const std::string& name) {
    MeshBuilder ring;
    auto at = [](float r, int segment) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kRingSegments;
        return Vector3{std::sin(angle) * r, kRingHeight, std::cos(angle) * r};
    };
    const float inner = radius - kRingWidth;
    for (int i = 0; i < kRingSegments; ++i) {
        // A point one unit under the middle of the segment, telling AddFace which side is the back
        // so that the ring faces up.
        const Vector3 below = (at(inner, i) + at(radius, i + 1)) * 0.5f - Vector3{0.0f, 1.0f, 0.0f};
        ring.AddFace(0, {at(inner, i), at(radius, i), at(radius, i + 1), at(inner, i + 1)}, below);
    }
    return ring.Build(name);
}

std::shared_ptr<engine::Mesh> BuildBolt() {
    // A fixed zigzag from the sky down to the ground.
    const Vector3 path[] = {{0.0f, 8.0f, 0.0f},     {0.35f, 6.6f, 0.1f}, {-0.25f, 5.2f, -0.15f}, {0.3f, 3.8f, 0.1f},
                            {-0.3f, 2.4f, 0.05f}, {0.2f, 1.1f, -0.1f}, {0.0f, 0.0f, 0.0f}};
    MeshBuilder bolt;
    // Stops one short of the end because each strut needs a following point: seven points give six
    // struts.
    for (std::size_t i = 0; i + 1 < std::size(path); ++i) bolt.AddStrut(0, path[i], path[i + 1], 0.06f, 4);
    return bolt.Build("LightningBolt");
}

}  // namespace

std::shared_ptr<engine::Mesh> EffectRingMesh(float radius) {
    // Raises small radii to 0.3, which leaves a hole of at least 0.05 inside the 0.25 wide band.
    radius = std::max(radius, kRingWidth + 0.05f);
    // The name holds the radius in hundredths, so 2.5 gives "EffectRing250", and radii that round
    // to the same hundredth share the first one's mesh.
    const std::string name = "EffectRing" + std::to_string(static_cast<int>(std::lround(radius * 100.0f)));
    return SharedMesh(name, [&] { return BuildRing(radius, name); });
}

std::shared_ptr<engine::Mesh> LightningBoltMesh() { return SharedMesh("LightningBolt", BuildBolt); }

}  // namespace content
