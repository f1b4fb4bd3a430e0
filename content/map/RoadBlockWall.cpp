// The road-block wall template.
#include "content/map/RoadBlockWall.h"

#include "content/art/ArtLibrary.h"
#include "content/art/WallModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"

namespace content {

// Provides two templates, the wall that closes a road and the dust that goes with it. Each is a
// function-local static, built on first use and then returned by reference, so callers share one
// template and may keep the reference. The lambdas receive a root object and add the components to
// it.
const engine::Template& RoadBlockWall() {
    static const engine::Template wall("RoadBlockWall", [](engine::GameObject& root) {
        const engine::Vector3 size{kWallWidth, kWallHeight, kWallDepth};
        // Half the height up, so the wall's foot is at the root's origin.
        const engine::Vector3 centre{0.0f, kWallHeight * 0.5f, 0.0f};
        auto* body = root.AddComponent<engine::BoxCollider>();
        body->size = size;
        body->center = centre;
        // The obstacle repeats the collider's box, so the gap carved in the navigation mesh
        // matches what bodies bump into. Change both together.
        auto* block = root.AddComponent<engine::NavMeshObstacle>();
        block->size = size;
        block->center = centre;
        block->carving = true;
        AddModelPart(root.transform(), "Barrier", engine::vec3::zero, WallMesh(), WallMaterials());
    });
    return wall;
}

const engine::Template& RoadBlockDust() {
    static const engine::Template dust("RoadBlockDust", [](engine::GameObject& root) {
        // A short burst rising from the road along the wall, falling back as it fades.
        root.transform().SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
        auto* puff = root.AddComponent<engine::ParticleSystem>();
        puff->main.duration = 0.5f;
        puff->main.loop = false;
        // The longest lifetime, 1.1, outlasts the 0.5 duration, so dust can still hang in the air
        // after the system stops emitting.
        puff->main.startLifetime = engine::ParticleSystem::MinMaxFloat(0.6f, 1.1f);
        puff->main.startSpeed = engine::ParticleSystem::MinMaxFloat(1.0f, 3.0f);
        puff->main.startSize = engine::ParticleSystem::MinMaxFloat(0.4f, 0.9f);
        puff->main.startColor = engine::ParticleSystem::MinMaxColor({0.55f, 0.50f, 0.42f}, {0.75f, 0.70f, 0.62f});
        puff->main.gravityModifier = 0.3f;
        puff->main.maxParticles = 48;
        // With no steady rate, the particles come from the burst alone.
        puff->emission.rateOverTime = 0.0f;
        puff->emission.bursts = {{0.0f, 40, 1, 0.01f}};
        puff->shape.shapeType = engine::ParticleSystem::ShapeType::Cone;
        // Half the wall's width as radius spreads the dust from one end of the wall to the other.
        puff->shape.radius = kWallWidth * 0.5f;
        puff->shape.angle = 35.0f;
    });
    return dust;
}

}  // namespace content
