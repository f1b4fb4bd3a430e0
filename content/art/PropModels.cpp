// Trees, rocks and fences.
#include "content/art/PropModels.h"

#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector3;

// Models four kinds of scenery and gives each its list of paints. PropMesh picks the sub-mesh
// count, passes a MeshBuilder to the shape function for the kind and builds the result under the
// kind's name. Trees put the trunk in sub-mesh 0 and the foliage in 1, matching the bark-first
// order in PropMaterials; the rock and the fence use one sub-mesh and one paint. Pieces overlap on
// purpose, so no gaps show where they join.
void BuildPine(MeshBuilder& tree) {
    tree.AddPrism(0, Vector3{0.0f}, 0.18f, 0.14f, 0.9f, 5);
    tree.AddPrism(1, {0.0f, 0.7f, 0.0f}, 1.2f, 0.0f, 1.6f, 7);
    tree.AddPrism(1, {0.0f, 1.6f, 0.0f}, 0.9f, 0.0f, 1.4f, 7);
    tree.AddPrism(1, {0.0f, 2.4f, 0.0f}, 0.6f, 0.0f, 1.2f, 7);
}

void BuildRoundTree(MeshBuilder& tree) {
    tree.AddPrism(0, Vector3{0.0f}, 0.2f, 0.15f, 1.3f, 5);
    tree.AddBall(1, {0.0f, 2.0f, 0.0f}, {1.1f, 0.95f, 1.1f}, 7, 4);
    tree.AddBall(1, {0.55f, 1.55f, 0.2f}, {0.6f, 0.5f, 0.6f}, 6, 3);
}

void BuildRock(MeshBuilder& rock) {
    // Both balls reach below y = 0 (this one to -0.3), so the rock looks bedded in the ground.
    rock.AddBall(0, {0.0f, 0.25f, 0.0f}, {0.8f, 0.55f, 0.65f}, 6, 3);
    rock.AddBall(0, {0.55f, 0.15f, 0.3f}, {0.4f, 0.3f, 0.35f}, 5, 3);
}

void BuildFence(MeshBuilder& fence) {
    for (float x : {-kFenceLength * 0.5f, 0.0f, kFenceLength * 0.5f})
        fence.AddBox(0, {x, 0.5f, 0.0f}, {0.14f, 1.0f, 0.14f});
    // The rails end at the centres of the outer posts, so fences placed kFenceLength apart meet at
    // a shared post position.
    for (float y : {0.4f, 0.8f}) fence.AddBox(0, {0.0f, y, 0.0f}, {kFenceLength, 0.12f, 0.06f});
}

const char* NameOf(PropKind kind) {
    switch (kind) {
        case PropKind::Pine: return "Pine";
        case PropKind::RoundTree: return "RoundTree";
        case PropKind::Rock: return "Rock";
        case PropKind::Fence: return "Fence";
    }
    // Reached only by a value outside the enum; PropMaterials ends with the rock paint in the same
    // way.
    return "Rock";
}

}  // namespace

std::shared_ptr<engine::Mesh> PropMesh(PropKind kind) {
    const std::string name = NameOf(kind);
    return SharedMesh(name, [&] {
        const bool twoTone = kind == PropKind::Pine || kind == PropKind::RoundTree;
        // This count must cover the highest sub-mesh the shape function uses and equal the number
        // of paints from PropMaterials.
        MeshBuilder prop(twoTone ? 2 : 1);
        switch (kind) {
            case PropKind::Pine: BuildPine(prop); break;
            case PropKind::RoundTree: BuildRoundTree(prop); break;
            case PropKind::Rock: BuildRock(prop); break;
            case PropKind::Fence: BuildFence(prop); break;
        }
        return prop.Build(name);
    });
}

std::vector<std::shared_ptr<engine::Material>> PropMaterials(PropKind kind) {
    switch (kind) {
        case PropKind::Pine: return {Paint("Bark", {0.4f, 0.27f, 0.17f}), Paint("PineNeedles", {0.16f, 0.36f, 0.2f})};
        case PropKind::RoundTree: return {Paint("Bark", {0.4f, 0.27f, 0.17f}), Paint("Leaves", {0.3f, 0.5f, 0.2f})};
        case PropKind::Rock: return {Paint("Rock", {0.5f, 0.49f, 0.47f})};
        case PropKind::Fence: return {Paint("FenceWood", {0.55f, 0.4f, 0.25f})};
    }
    return {Paint("Rock", {0.5f, 0.49f, 0.47f})};
}

}  // namespace content
