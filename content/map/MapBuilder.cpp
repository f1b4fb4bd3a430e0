// Placing a map.
#include "content/map/MapBuilder.h"

#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/art/ArtLibrary.h"
#include "content/art/CoreModel.h"
#include "content/art/GroundModel.h"
#include "content/map/Scenery.h"
#include "content/audio/SoundBank.h"
#include "content/map/Props.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "game/building/Node.h"
#include "game/combat/ShelterController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

const engine::Color kGroundColor{0.33f, 0.42f, 0.25f};
const engine::Color kRoadColor{0.45f, 0.40f, 0.34f};
const engine::Color kCoreColor{0.20f, 0.55f, 0.85f};
const engine::Color kNodeColor{0.55f, 0.55f, 0.60f};

std::shared_ptr<engine::Mesh> RoadMesh(const std::vector<Vector3>& triangles) {
    auto mesh = std::make_shared<engine::Mesh>("Roads");
    std::vector<Vector3> lifted(triangles.begin(), triangles.end());
    for (Vector3& corner : lifted) corner.y += 0.02f;  // just above the ground, so it shows
    std::vector<std::uint32_t> indices(lifted.size());
    for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
    mesh->SetVertices(std::move(lifted));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void PlaceGroundAndRoads(const RoadMapData& map, PlacedMap& placed) {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->SetLayer(kGroundLayer);
    ground->transform().SetLocalScale({map.groundSize.x / 10.0f, 1.0f, map.groundSize.y / 10.0f});
    ShowModel(*ground, GroundMesh(), GroundMaterials(kGroundColor));
    auto* groundCollider = ground->AddComponent<engine::BoxCollider>();
    groundCollider->size = {10.0f, 0.1f, 10.0f};
    groundCollider->center = {0.0f, -0.05f, 0.0f};
    placed.ground = ground;

    const std::vector<Vector3> triangles = RoadTriangles(map);
    GameObject* roads = GameObject::Create("Roads");
    AddLook(*roads, RoadMesh(triangles), kRoadColor);

    engine::NavMeshGeometry walkable;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        walkable.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    if (!engine::Engine::Current().Service<engine::NavMesh>().Build(walkable))
        engine::Log::Error("The roads of map '" + map.name + "' give no walkable ground.");
}

// Spawn points face along the road that leaves them.
void PlaceSpawnPoints(const RoadMapData& map) {
    for (std::size_t i = 0; i < map.spawnPoints.size(); ++i) {
        GameObject* point = GameObject::Create("SpawnPoint" + std::to_string(i + 1));
        point->SetTag("Respawn");
        point->transform().SetPosition(map.spawnPoints[i]);
        for (const auto& road : map.roads) {
            if (road.size() >= 2 && engine::Distance(road.front(), map.spawnPoints[i]) < map.roadWidth) {
                point->transform().SetRotation(engine::LookRotation(road[1] - road[0]));
                break;
            }
        }
    }
}

std::shared_ptr<const engine::AnimatorController> CoreAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("takeDamage", engine::AnimatorParameterType::Trigger);
        c->AddParameter("isDestroy", engine::AnimatorParameterType::Bool);
        c->AddState("Idle", 1.0f, true);
        c->AddState("Hit", 0.3f);
        c->AddState("Destroyed", 1.5f);
        c->AddTransition({"Idle", "Hit", {{engine::AnimatorConditionMode::If, "takeDamage"}}});
        c->AddTransition({"Hit", "Idle", {}, true, 1.0f});
        c->AddTransition({"", "Destroyed", {{engine::AnimatorConditionMode::If, "isDestroy"}}});
        return c;
    }();
    return controller;
}

GameObject* PlaceCore(const Vector3& position, float health) {
    GameObject* core = GameObject::Create("Core");
    core->SetTag("Core");
    core->SetLayer(kCoreLayer);
    core->transform().SetPosition(position);
    auto* shelter = core->AddComponent<ShelterController>();
    shelter->maxHealth = health;
    auto* reach = core->AddComponent<engine::BoxCollider>();
    reach->isTrigger = true;
    reach->size = {5.0f, 3.0f, 5.0f};
    reach->center = {0.0f, 1.5f, 0.0f};
    core->AddComponent<engine::Animator>()->SetController(CoreAnimations());
    auto* hitSound = core->AddComponent<engine::AudioSource>();
    hitSound->playOnAwake = false;
    hitSound->clip = SoundBank::Instance().Clip("CoreHit");
    AddModelPart(core->transform(), "Shelter", engine::vec3::zero, CoreMesh(), CoreMaterials(kCoreColor));
    return core;
}

void PlaceBuildNodes(const RoadMapData& map) {
    // The pad's two looks: flat when free, raised when selected.
    const std::shared_ptr<engine::Mesh> freePad = PadMesh(0.5f);
    const std::shared_ptr<engine::Mesh> selectedPad = PadMesh(0.8f);
    for (std::size_t i = 0; i < map.buildNodes.size(); ++i) {
        GameObject* pad = GameObject::Create("Node" + std::to_string(i + 1));
        pad->SetTag("Node");
        pad->SetLayer(kNodeLayer);
        pad->transform().SetPosition(map.buildNodes[i]);
        auto* area = pad->AddComponent<engine::BoxCollider>();
        area->size = {3.0f, 0.5f, 3.0f};
        area->center = {0.0f, 0.25f, 0.0f};
        AddLook(*pad, freePad, kNodeColor);
        auto* sound = pad->AddComponent<engine::AudioSource>();
        sound->playOnAwake = false;
        sound->clip = SoundBank::Instance().Clip("PurchaseRefused");
        auto* node = pad->AddComponent<Node>();
        node->Mesh = {freePad, selectedPad};
        node->positionOffset = {0.0f, 0.5f, 0.0f};
        node->NodeUIOffset = {0.0f, 3.0f, 0.0f};
        node->startColor = kNodeColor;
    }
}

}  // namespace

PlacedMap PlaceRoadMap(const RoadMapData& map, float coreHealth) {
    PlacedMap placed;
    PlaceGroundAndRoads(map, placed);
    PlaceSpawnPoints(map);
    placed.core = PlaceCore(map.core, coreHealth);
    PlaceBuildNodes(map);
    PlaceScenery(map);
    return placed;
}

}  // namespace content
