// The Core's bunker.
#include "content/art/CoreModel.h"

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector3;

// Builds the Core as one mesh with four sub-meshes and supplies the materials to match. The Tone
// values are the sub-mesh numbers, so their order must stay that of the list in CoreMaterials.
// CoreMesh hands BuildCore to SharedMesh, which runs it only when "Core" is not yet registered.
enum Tone { kShell, kConcrete, kGlow, kMetal };

std::shared_ptr<engine::Mesh> BuildCore() {
    MeshBuilder core(4);
    core.AddPrism(kConcrete, Vector3{0.0f}, 2.4f, 2.2f, 0.4f, 8);
    core.AddPrism(kShell, {0.0f, 0.4f, 0.0f}, 2.0f, 1.8f, 1.2f, 8);
    core.AddPrism(kMetal, {0.0f, 1.0f, 0.0f}, 2.05f, 2.05f, 0.15f, 8);
    core.AddBall(kShell, {0.0f, 1.6f, 0.0f}, {1.6f, 1.0f, 1.6f}, 8, 4);
    // Two cones joined at their wide ends make the crystal: the lower widens from 2.5 to 2.9, the
    // upper closes to a point at 3.5.
    core.AddPrism(kGlow, {0.0f, 2.5f, 0.0f}, 0.0f, 0.35f, 0.4f, 6);
    core.AddPrism(kGlow, {0.0f, 2.9f, 0.0f}, 0.35f, 0.0f, 0.6f, 6);
    core.AddPrism(kMetal, {0.9f, 2.1f, 0.4f}, 0.05f, 0.03f, 1.2f, 4);
    core.AddBox(kMetal, {0.0f, 0.8f, 1.93f}, {0.8f, 0.9f, 0.12f});
    for (int corner = 0; corner < 4; ++corner) {
        // Turns the builder to 45, 135, 225 and 315 degrees so that one set of coordinates serves
        // each pylon. Parts that must not be turned are added before this loop.
        core.Place(Vector3{0.0f}, {0.0f, 45.0f + 90.0f * static_cast<float>(corner), 0.0f});
        core.AddBox(kConcrete, {0.0f, 0.6f, 2.2f}, {0.5f, 1.2f, 0.5f});
        core.AddPrism(kGlow, {0.0f, 1.2f, 2.2f}, 0.2f, 0.0f, 0.35f, 4);
    }
    return core.Build("Core");
}

}  // namespace

std::shared_ptr<engine::Mesh> CoreMesh() { return SharedMesh("Core", BuildCore); }

std::vector<std::shared_ptr<engine::Material>> CoreMaterials(const engine::Color& shell) {
    return {Paint("CoreShell", shell), Paint("Concrete", {0.58f, 0.58f, 0.56f}), Paint("CoreGlow", {0.5f, 0.95f, 1.0f}),
            Paint("CoreMetal", {0.22f, 0.24f, 0.27f})};
}

}  // namespace content
