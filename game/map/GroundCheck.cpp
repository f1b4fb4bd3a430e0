// Closing the building panels from the ground.
#include "game/map/GroundCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "game/building/BuildManager.h"
#include "game/building/Node.h"
#include "game/combat/Turret.h"

namespace {

// The map carrying the ground starts with it, so its nodes exist by then.
constexpr float kCollectNodesDelaySeconds = 0.2f;

}  // namespace

// Resets the flag before the collection begins, so a press in the first 0.2 s finds isNodeReady
// false and CloseWithUI leaves the pads alone.
void GroundCheck::Start() {
    isNodeReady = false;
    buildManager = BuildManager::instance;
    StartCoroutine(CollectNodes());
}

engine::Routine GroundCheck::CollectNodes() {
    co_await engine::WaitForSeconds(kCollectNodesDelaySeconds);
    // The list is filled once per start; a node added to the scene after this moment is not in it
    // and keeps its mesh and shop as they are.
    nodes.clear();
    for (engine::GameObject* node : engine::GameObject::FindGameObjectsWithTag("Node")) nodes.emplace_back(node);
    isNodeReady = true;
}

void GroundCheck::OnMouseDown() { CloseWithUI(); }

void GroundCheck::CloseWithUI() {
    if (buildManager) buildManager->DeselectNode();
    // The deselection above and the circles below do not depend on the node list, so they work
    // even before it is filled.
    if (isNodeReady) ResetNodes();
    HideRangeCircles();
}

void GroundCheck::ResetNodes() {
    if (Mesh.empty()) engine::Log::Warning("GroundCheck: there is no resting pad mesh; the pads keep theirs.");
    for (const auto& node : nodes) {
        if (!node) continue;
        // The mesh swap and the shop closing are independent: with Mesh empty, or on a pad without
        // a filter, the shop is still closed.
        if (auto* filter = node->GetComponent<engine::MeshFilter>(); filter && !Mesh.empty()) filter->SetMesh(Mesh[0]);
        if (auto* pad = node->GetComponent<Node>()) pad->CloseShop();
    }
}

void GroundCheck::HideRangeCircles() {
    // Rebuilt on each press, unlike the nodes, so a turret built since the last press has its
    // circle hidden too.
    turrets.clear();
    for (engine::GameObject* standing : engine::GameObject::FindGameObjectsWithTag("Turret")) {
        turrets.emplace_back(standing);
        if (auto* gun = standing->GetComponent<Turret>(); gun && gun->line) gun->line->SetEnabled(false);
    }
}
