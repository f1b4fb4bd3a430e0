// Placing a map.
#include "content/map/MapBuilder.h"

#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/art/ArtLibrary.h"
#include "content/art/CoreModel.h"
#include "content/art/GroundModel.h"
#include "content/art/MeshBuilder.h"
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
#include "game/map/GroundCheck.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds the scene objects of a map from its RoadMapData: ground, roads with their navigation
// mesh, plateaus, spawn points, Core and pads. PlaceRoadMap runs the steps in turn and passes the
// same parent to each, so the whole map hangs under one object when a parent is given. The road
// triangles serve twice, once as the visible surface and once as the walkable ground. Tags and
// layers are set here as each object is made, and the colours below are shared by the steps.
const engine::Color kGroundColor{0.33f, 0.42f, 0.25f};
const engine::Color kRoadColor{0.45f, 0.40f, 0.34f};
const engine::Color kCoreColor{0.20f, 0.55f, 0.85f};
const engine::Color kNodeColor{0.55f, 0.55f, 0.60f};
const engine::Color kBonusColor{0.95f, 0.78f, 0.25f};
const engine::Color kRaisedGroundColor{0.40f, 0.47f, 0.28f};

// Turns a flat list of corners, three to a triangle, into a mesh. Corners are not shared between
// triangles, so the indices simply count up. The copy is lifted and the caller's list stays at
// road height, since the navigation mesh is built from it afterwards.
std::shared_ptr<engine::Mesh> RoadMesh(const std::vector<Vector3>& triangles) {
    auto mesh = std::make_shared<engine::Mesh>("Roads");
    std::vector<Vector3> lifted(triangles.begin(), triangles.end());
    for (Vector3& corner : lifted) corner.y += 0.02f;  // just above the ground, so it shows
    std::vector<std::uint32_t> indices(lifted.size());
    for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
    mesh->SetVertices(std::move(lifted));
    mesh->SetTriangles(std::move(indices));
    // Normals and bounds are worked out from the vertices and triangles, so both must be set
    // before this.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Stores the ground object in `placed`, which PlaceRoadMap needs later. The roads get a look but
// no collider here, so the collider added in this step is the ground's.
void PlaceGroundAndRoads(const RoadMapData& map, PlacedMap& placed, engine::Transform* parent) {
    GameObject* ground = GameObject::Create("Ground", parent);
    ground->SetTag("Ground");
    ground->SetLayer(kGroundLayer);
    // The divisor matches the 10-unit sides of the collider below: a 60 by 40 map gets scales 6
    // and 4, and 10 units times those give 60 by 40 again.
    ground->transform().SetLocalScale({map.groundSize.x / 10.0f, 1.0f, map.groundSize.y / 10.0f});
    ShowModel(*ground, GroundMesh(), GroundMaterials(kGroundColor));
    auto* groundCollider = ground->AddComponent<engine::BoxCollider>();
    groundCollider->size = {10.0f, 0.1f, 10.0f};
    // Half the 0.1 thickness below zero, so the collider's top face lies exactly at the ground's
    // height.
    groundCollider->center = {0.0f, -0.05f, 0.0f};
    placed.ground = ground;

    const std::vector<Vector3> triangles = RoadTriangles(map);
    GameObject* roads = GameObject::Create("Roads", parent);
    AddLook(*roads, RoadMesh(triangles), kRoadColor);

    engine::NavMeshGeometry walkable;
    // Steps a whole triangle at a time; the i + 2 test keeps the reads inside the list and makes
    // an empty list add nothing.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        walkable.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    // A failed build is logged and placing goes on, so the map still appears.
    if (!engine::Engine::Current().Service<engine::NavMesh>().Build(walkable))
        engine::Log::Error("The roads of map '" + map.name + "' give no walkable ground.");
}

// Spawn points face along the road that leaves them.
void PlaceSpawnPoints(const RoadMapData& map, engine::Transform* parent) {
    for (std::size_t i = 0; i < map.spawnPoints.size(); ++i) {
        GameObject* point = GameObject::Create("SpawnPoint" + std::to_string(i + 1), parent);
        point->SetTag("Respawn");
        point->transform().SetPosition(map.spawnPoints[i]);
        for (const auto& road : map.roads) {
            // A road belongs to a spawn point when its first point lies less than one road width
            // away, so the two need not match exactly. Roads are tried in file order and the first
            // match wins. A road of one point has no direction and is passed over; a spawn point
            // without a match keeps the rotation it was created with.
            if (road.size() >= 2 && engine::Distance(road.front(), map.spawnPoints[i]) < map.roadWidth) {
                point->transform().SetRotation(engine::LookRotation(road[1] - road[0]));
                break;
            }
        }
    }
}

// The controller is built on the first call and shared by the Cores placed afterwards, so a change
// to it would reach them all. The parameter names are matched as text and must stay the same as
// those used by the code that sets them.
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

GameObject* PlaceCore(const Vector3& position, float health, engine::Transform* parent) {
    GameObject* core = GameObject::Create("Core", parent);
    core->SetTag("Core");
    core->SetLayer(kCoreLayer);
    core->transform().SetPosition(position);
    auto* shelter = core->AddComponent<ShelterController>();
    shelter->maxHealth = health;
    auto* reach = core->AddComponent<engine::BoxCollider>();
    // The box reaches 2.5 units from the centre on each side and acts as a trigger, so it reports
    // contact instead of blocking. Its centre is at half its height, which rests its bottom on the
    // Core's position.
    reach->isTrigger = true;
    reach->size = {5.0f, 3.0f, 5.0f};
    reach->center = {0.0f, 1.5f, 0.0f};
    core->AddComponent<engine::Animator>()->SetController(CoreAnimations());
    auto* hitSound = core->AddComponent<engine::AudioSource>();
    // The clip must not sound when the map appears, so it is left to be played on demand.
    hitSound->playOnAwake = false;
    hitSound->clip = SoundBank::Instance().Clip("CoreHit");
    AddModelPart(core->transform(), "Shelter", engine::vec3::zero, CoreMesh(), CoreMaterials(kCoreColor));
    return core;
}

// The pad's two looks: flat when free, raised when selected.
struct PadLooks {
    // The meshes are held by shared pointers, so one PadLooks can serve many pads.
    std::shared_ptr<engine::Mesh> free = PadMesh(0.5f);
    std::shared_ptr<engine::Mesh> selected = PadMesh(0.8f);
};

// Builds a plain pad and returns its Node, so the caller can add the bonus fields without looking
// the component up again.
Node& PlacePad(const std::string& name, const Vector3& position, const PadLooks& looks, engine::Transform* parent) {
    GameObject* pad = GameObject::Create(name, parent);
    pad->SetTag("Node");
    pad->SetLayer(kNodeLayer);
    pad->transform().SetPosition(position);
    auto* area = pad->AddComponent<engine::BoxCollider>();
    area->size = {3.0f, 0.5f, 3.0f};
    area->center = {0.0f, 0.25f, 0.0f};
    AddLook(*pad, looks.free, kNodeColor);
    auto* sound = pad->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = SoundBank::Instance().Clip("PurchaseRefused");
    auto* node = pad->AddComponent<Node>();
    // The order counts: the free look is first and the selected one second.
    node->Mesh = {looks.free, looks.selected};
    node->positionOffset = {0.0f, 0.5f, 0.0f};
    node->NodeUIOffset = {0.0f, 3.0f, 0.0f};
    // The same colour as the look given above, so the node's resting colour and the first visible
    // one agree.
    node->startColor = kNodeColor;
    return *node;
}

void PlaceBuildNodes(const RoadMapData& map, engine::Transform* parent) {
    // Made once for the whole map; the pads share these two meshes, while AddLook gives each its
    // own material.
    const PadLooks looks;
    for (std::size_t i = 0; i < map.buildNodes.size(); ++i)
        PlacePad("Node" + std::to_string(i + 1), map.buildNodes[i], looks, parent);
    // Bonus pads glow in their own colour, which the node gives them when it starts.
    for (std::size_t i = 0; i < map.bonusNodes.size(); ++i) {
        Node& node = PlacePad("BonusNode" + std::to_string(i + 1), map.bonusNodes[i].position, looks, parent);
        node.NodeBonusRange = map.bonusNodes[i].range;
        node.bonusColor = kBonusColor;
    }
}

// A plateau is a block of ground standing on the map's ground; its top is grass like the rest.
void PlaceRaisedGround(const RoadMapData& map, engine::Transform* parent) {
    for (std::size_t i = 0; i < map.raisedGround.size(); ++i) {
        const RaisedGround& plateau = map.raisedGround[i];
        // For corners (0, 0) and (4, 6) the size is 4 by 6 and the centre (2, 3). The y of these
        // flat vectors is the world's Z.
        const engine::Vector2 size = plateau.max - plateau.min;
        const engine::Vector2 centre = (plateau.max + plateau.min) * 0.5f;
        GameObject* block = GameObject::Create("RaisedGround" + std::to_string(i + 1), parent);
        block->SetTag("Ground");
        block->SetLayer(kGroundLayer);
        block->transform().SetPosition({centre.x, 0.0f, centre.y});
        MeshBuilder builder;
        // The object stays at height 0 and the box is raised by half its height: a height of 2 is
        // centred at 1 and spans 0 to 2. The collider below repeats the same box, so what is seen
        // and what is hit stay the same.
        builder.AddBox(0, {0.0f, plateau.height * 0.5f, 0.0f}, {size.x, plateau.height, size.y});
        ShowModel(*block, builder.Build("RaisedGround"), {Paint("RaisedGround", kRaisedGroundColor)});
        auto* collider = block->AddComponent<engine::BoxCollider>();
        collider->size = {size.x, plateau.height, size.y};
        collider->center = {0.0f, plateau.height * 0.5f, 0.0f};
    }
}

}  // namespace

// Places the parts in order and returns the ground and the Core. The other objects are reached
// through the scene.
PlacedMap PlaceRoadMap(const RoadMapData& map, float coreHealth, engine::Transform* parent) {
    PlacedMap placed;
    // Must come first of the steps that use `placed`: it sets placed.ground, which is dereferenced
    // at the end to add the GroundCheck.
    PlaceGroundAndRoads(map, placed, parent);
    PlaceRaisedGround(map, parent);
    PlaceSpawnPoints(map, parent);
    placed.core = PlaceCore(map.core, coreHealth, parent);
    PlaceBuildNodes(map, parent);
    PlaceScenery(map, parent);
    // The tile layer is optional; a map without one skips this step.
    if (map.tiles) PlaceTileLayer(*map.tiles, parent);
    // A press on open ground closes the building panels and puts the pads back to rest.
    placed.ground->AddComponent<GroundCheck>()->Mesh = {PadLooks{}.free};
    return placed;
}

}  // namespace content
