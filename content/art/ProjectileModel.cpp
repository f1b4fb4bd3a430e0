// Rockets, tracers and muzzle flashes.
#include "content/art/ProjectileModel.h"

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector3;

// Builds the meshes for shots in flight and at the muzzle from prisms, boxes and a ball, and lists
// the rocket's paints. Each mesh function hands a name and a builder to SharedMesh. Prisms grow
// along +Y, so a 90 degree pitch lays them along +Z. The sub-mesh numbers here follow the order of
// the paints in RocketMaterials, and the two must change together.
enum Tone { kHull, kNose };

std::shared_ptr<engine::Mesh> BuildRocket() {
    MeshBuilder rocket(2);
    // The hull runs from z -0.3 to 0.12 and the nose from there to 0.3, which centres the rocket
    // on its origin.
    rocket.Place({0.0f, 0.0f, -0.3f}, {90.0f, 0.0f, 0.0f});
    rocket.AddPrism(kHull, Vector3{0.0f}, 0.07f, 0.07f, 0.42f, 6);
    rocket.AddPrism(kNose, {0.0f, 0.42f, 0.0f}, 0.07f, 0.0f, 0.18f, 6);
    for (int fin = 0; fin < 4; ++fin) {
        rocket.Place({0.0f, 0.0f, -0.22f}, {0.0f, 0.0f, 45.0f + 90.0f * static_cast<float>(fin)});
        // Each fin spans 0.05 to 0.15 from the axis, so its root is buried in the hull of radius
        // 0.07.
        rocket.AddBox(kHull, {0.0f, 0.1f, 0.0f}, {0.02f, 0.1f, 0.14f});
    }
    return rocket.Build("Rocket");
}

std::shared_ptr<engine::Mesh> BuildTracer() {
    MeshBuilder tracer;
    tracer.Place({0.0f, 0.0f, -0.1f}, {90.0f, 0.0f, 0.0f});
    tracer.AddPrism(0, Vector3{0.0f}, 0.05f, 0.0f, 0.3f, 4);
    // The short tail widens up to the base of the front cone, where both have radius 0.05 at z
    // -0.1.
    tracer.AddPrism(0, {0.0f, -0.1f, 0.0f}, 0.0f, 0.05f, 0.1f, 4);
    return tracer.Build("Tracer");
}

std::shared_ptr<engine::Mesh> BuildFlash() {
    MeshBuilder flash;
    // Three crossed spikes, the longest along the barrel.
    flash.Place({0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    flash.AddPrism(0, Vector3{0.0f}, 0.08f, 0.0f, 0.35f, 4);
    for (float turn : {0.0f, 90.0f}) {
        flash.Place({0.0f, 0.0f, 0.05f}, {0.0f, 0.0f, turn});
        flash.AddPrism(0, Vector3{0.0f}, 0.05f, 0.0f, 0.18f, 4);
        flash.AddPrism(0, {0.0f, -0.18f, 0.0f}, 0.0f, 0.05f, 0.18f, 4);
    }
    return flash.Build("MuzzleFlash");
}

}  // namespace

std::shared_ptr<engine::Mesh> RocketMesh() { return SharedMesh("Rocket", BuildRocket); }

std::vector<std::shared_ptr<engine::Material>> RocketMaterials() {
    return {Paint("RocketHull", {0.75f, 0.75f, 0.72f}), Paint("RocketNose", {0.85f, 0.25f, 0.18f})};
}

std::shared_ptr<engine::Mesh> TracerMesh() { return SharedMesh("Tracer", BuildTracer); }

std::shared_ptr<engine::Mesh> MuzzleFlashMesh() { return SharedMesh("MuzzleFlash", BuildFlash); }

std::shared_ptr<engine::Mesh> LaserGlowMesh() {
    return SharedMesh("LaserGlow", [] {
        MeshBuilder glow;
        glow.AddBall(0, Vector3{0.0f}, Vector3{0.125f}, 8, 5);
        return glow.Build("LaserGlow");
    });
}

}  // namespace content
