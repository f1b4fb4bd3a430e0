// Road-block barriers.
#include "content/art/WallModel.h"

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector3;

enum Tone { kConcrete, kStripe, kDark };

std::shared_ptr<engine::Mesh> BuildWall() {
    MeshBuilder wall(3);
    const float block = kWallWidth * 0.5f - 0.05f;
    const float d = kWallDepth * 0.5f;
    const float body = kWallHeight - 0.3f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (block * 0.5f + 0.05f);
        // The barrier's profile, wide at the foot, drawn across the wall and laid along X
        // (a quarter turn about Y carries the outline's depth axis to Z and its extrusion to X).
        wall.Place({x, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
        wall.AddSlab(kConcrete, {{-d, 0.0f}, {d, 0.0f}, {d * 0.45f, 0.35f}, {d * 0.33f, body}, {-d * 0.33f, body},
                                 {-d * 0.45f, 0.35f}},
                     block);
        wall.ResetPlacement();
        // A hazard band round the block, under the spikes.
        wall.AddBox(kStripe, {x, body - 0.2f, 0.0f}, {block * 0.96f, 0.25f, d * 0.72f});
        for (float spike : {-0.3f, 0.0f, 0.3f})
            wall.AddPrism(kDark, {x + spike * block, body, 0.0f}, 0.1f, 0.0f, kWallHeight - body, 4);
    }
    return wall.Build("RoadBlockWall");
}

}  // namespace

std::shared_ptr<engine::Mesh> WallMesh() { return SharedMesh("RoadBlockWall", BuildWall); }

std::vector<std::shared_ptr<engine::Material>> WallMaterials() {
    return {Paint("Concrete", {0.58f, 0.58f, 0.56f}), Paint("HazardStripe", {0.95f, 0.75f, 0.1f}),
            Paint("WallSpikes", {0.15f, 0.15f, 0.16f})};
}

}  // namespace content
