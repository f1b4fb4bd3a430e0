// The ground under the map: a press on open ground (not on a node or a panel) closes every open
// building panel and hides every turret's range circle.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/WorldPointer.h"

namespace engine {
class Mesh;
}  // namespace engine

class BuildManager;

class GroundCheck : public engine::Component, public engine::PointerReceiver {
public:
    // [0] the mesh of a pad that is not selected.
    std::vector<std::shared_ptr<engine::Mesh>> Mesh;
    // Every object tagged "Node", collected 0.2 s after the ground starts.
    std::vector<engine::Ref<engine::GameObject>> nodes;
    // Every object tagged "Turret", collected on each use.
    std::vector<engine::Ref<engine::GameObject>> turrets;
    engine::Ref<BuildManager> buildManager;
    bool isNodeReady = false;

    // Deselects the node, puts every pad back to its resting mesh, closes the turret shop and
    // hides the range circles. The pads and the shop are left alone until the nodes are collected.
    void CloseWithUI();

    // A press on the ground.
    void OnMouseDown() override;

protected:
    void Start() override;

private:
    engine::Routine CollectNodes();
    void ResetNodes();
    void HideRangeCircles();
};
