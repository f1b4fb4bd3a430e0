// Registering the shop, its price labels, and buying a turret for the node that opened it.
#include "game/building/ShopController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/building/BuildManager.h"
#include "game/building/Node.h"
#include "game/camera/CameraController.h"
#include "game/session/GameManager.h"

namespace {

void ShowPrice(const engine::Ref<engine::Text>& label, const ::turretBlueprint& record) {
    if (label) label->text = "$ " + std::to_string(record.cost_stage1);
}

}  // namespace

void ShopController::Awake() {
    if (instance) {
        engine::Log::Error("More than one Shop Script in Scene");
        return;
    }
    instance = this;
}

// The labels are filled once, from the stage-1 prices, so a record changed later would not show
// its new price in the shop.
void ShopController::Start() {
    cameraController = CameraController::instance;
    buildManager = BuildManager::instance;
    ShowPrice(SetCostShopMachineGunText, machineGunTurret);
    ShowPrice(SetCostShopLaserText, LaserTurret);
    ShowPrice(SetCostShop40mmText, Gun40mmTurret);
    ShowPrice(SetCostShopRocketText, RocketTurret);
    ShowPrice(SetCostShopSlowText, SlowTurret);
}

void ShopController::OnEnable() { SetCameraShopOpen(true); }

void ShopController::OnDisable() { SetCameraShopOpen(false); }

// Before the scene starts the camera is not known yet, and the panel's first showing changes nothing.
void ShopController::SetCameraShopOpen(bool open) {
    if (CameraController* camera = cameraController.Get()) camera->isShopOpen = open;
}

// The choice must reach the build manager before Constract runs, because Constract reads the
// record from there and not from the shop. Handing it over also clears any node selection.
void ShopController::Select(const ::turretBlueprint& record) {
    if (buildManager) {
        buildManager->SelectTurretToBuild(record);
    } else {
        engine::Log::Warning("ShopController: there is no build manager to take the chosen turret.");
    }
    if (selectedNode) {
        selectedNode->Constract();
    } else {
        engine::Log::Warning("ShopController: no node opened the shop; nothing is built.");
    }
    CloseExampleUI();
}

// The node stays stored after a purchase, until another empty pad is tapped and Node::OnMouseDown
// replaces it.
void ShopController::setNode(Node* node) { selectedNode = node; }

void ShopController::CloseExampleUI() {
    // All panels are hidden before the fourth one is shown below; the other order would hide that
    // one again.
    for (const auto& panel : exampleUI)
        if (panel) panel->SetActive(false);
    // What follows happens once, on the first pick, even if nothing was built. FinishTutorial is
    // called even when there is no fourth panel. Later picks just hide the panels.
    if (!key) return;
    if (exampleUI.size() > 3 && exampleUI[3]) exampleUI[3]->SetActive(true);
    if (Core::GameManager::Instance) Core::GameManager::Instance->FinishTutorial();
    key = false;
}
