// Ground patches and pad slabs.
#include "content/art/GroundModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector3;

// Builds the two-tone ground and the bevelled pads, and passes them through SharedMesh so each
// named mesh is built once per engine. The ground's sub-mesh numbers, 0 for grass and 1 for darker
// patches, are also the positions in the list from GroundMaterials. Pads vary only in height,
// which is therefore part of their name.
constexpr int kPatches = 22;  // per side
constexpr float kPlaneSize = 10.0f;
constexpr float kBevel = 0.12f;

// Which tone a patch takes: a fixed scatter, the same on every run.
bool IsDarkPatch(int x, int z) {
    // The products are taken as int before the cast, so x must stay below 30 to fit; 22 patches
    // reach only 21. For example, (0, 0) hashes to 0 and is dark, while (0, 1) gives 2418707 after
    // the shift, remainder 2, and is light.
    const unsigned hash = static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(z * 19349663);
    return (hash >> 3) % 3 == 0;
}

std::shared_ptr<engine::Mesh> BuildGround() {
    MeshBuilder ground(2);
    const float step = kPlaneSize / kPatches;
    for (int x = 0; x < kPatches; ++x) {
        for (int z = 0; z < kPatches; ++z) {
            const float x0 = -kPlaneSize * 0.5f + step * static_cast<float>(x);
            const float z0 = -kPlaneSize * 0.5f + step * static_cast<float>(z);
            const Vector3 below{x0 + step * 0.5f, -1.0f, z0 + step * 0.5f};
            ground.AddFace(IsDarkPatch(x, z) ? 1 : 0,
                           {{x0, 0.0f, z0}, {x0 + step, 0.0f, z0}, {x0 + step, 0.0f, z0 + step}, {x0, 0.0f, z0 + step}},
                           below);
        }
    }
    return ground.Build("Ground");
}

std::shared_ptr<engine::Mesh> BuildPad(float height, const std::string& name) {
    MeshBuilder pad;
    const float half = 1.5f;
    // The bevel is part of the height: a pad 0.4 high has a 0.28 box with 0.12 of bevel on top.
    const float body = height - kBevel;
    pad.AddBox(0, {0.0f, body * 0.5f, 0.0f}, {half * 2.0f, body, half * 2.0f});
    // A square frustum: a four-sided prism turned so its faces meet the box's.
    pad.Place({0.0f, body, 0.0f}, {0.0f, 45.0f, 0.0f});
    // A prism's radius reaches its corners, so the half side is multiplied by the root of two:
    // about 2.12 for 1.5, narrowing to a half side of 1.38 at the top.
    pad.AddPrism(0, Vector3{0.0f}, half * std::sqrt(2.0f), (half - kBevel) * std::sqrt(2.0f), kBevel, 4);
    return pad.Build(name);
}

}  // namespace

std::shared_ptr<engine::Mesh> GroundMesh() { return SharedMesh("Ground", BuildGround); }

std::vector<std::shared_ptr<engine::Material>> GroundMaterials(const engine::Color& grass) {
    const engine::Color patch{grass.r * 0.85f, grass.g * 0.9f, grass.b * 0.8f, grass.a};
    return {Paint("Ground", grass), Paint("GroundPatch", patch)};
}

std::shared_ptr<engine::Mesh> PadMesh(float height) {
    // Keeps the box under the bevel at least 0.01 high. It comes before the name is made, so every
    // height below 0.13 shares "BuildPad13".
    height = std::max(height, kBevel + 0.01f);
    const std::string name = "BuildPad" + std::to_string(static_cast<int>(std::lround(height * 100.0f)));
    return SharedMesh(name, [&] { return BuildPad(height, name); });
}

}  // namespace content
