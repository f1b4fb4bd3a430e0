// Selecting and deselecting build nodes, and the shop's choice of turret.
#include "game/building/BuildManager.h"

#include "engine/core/Log.h"
#include "game/building/Node.h"
#include "game/building/NodeUI.h"

void BuildManager::Awake() {
    if (instance) return;
    instance = this;
}

void BuildManager::SelectNode(Node* node) {
    if (!node) {
        engine::Log::Warning("BuildManager: no node was given to select; the selection stays as it is.");
        return;
    }
    // This test has to come before the assignment below, after which every node would look already
    // selected.
    if (selectedNode == node) {
        DeselectNode();
        return;
    }
    selectedNode = node;
    // A node selection and a shop choice exclude each other: this drops the choice, and
    // SelectTurretToBuild drops the node through DeselectNode.
    turretToBuild.reset();
    if (nodeUI) nodeUI->SetTargetNode(node);
}

void BuildManager::DeselectNode() {
    selectedNode.Reset();
    if (nodeUI) nodeUI->Hide();
}

void BuildManager::SelectTurretToBuild(const ::turretBlueprint& turret) {
    turretToBuild = turret;
    DeselectNode();
}
