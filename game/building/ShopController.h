// The turret shop: one button per turret type with its build price. Choosing one hands its record
// to the build selection and builds it on the node that opened the shop.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/building/turretBlueprint.h"

namespace engine {
class Text;
}  // namespace engine

class BuildManager;
class CameraController;
class Node;

class ShopController : public engine::Component {
public:
    engine::Ref<BuildManager> buildManager;
    engine::Ref<Node> selectedNode;
    // The scene's shop; a second one logs an error and is never used.
    static inline engine::Ref<ShopController> instance;
    // Frozen while the panel is shown; a scene may have no camera controller.
    engine::Ref<CameraController> cameraController;
    ::turretBlueprint machineGunTurret;
    ::turretBlueprint LaserTurret;
    ::turretBlueprint Gun40mmTurret;
    ::turretBlueprint RocketTurret;
    ::turretBlueprint SlowTurret;
    engine::Ref<engine::Text> SetCostShopMachineGunText;
    engine::Ref<engine::Text> SetCostShopLaserText;
    engine::Ref<engine::Text> SetCostShop40mmText;
    engine::Ref<engine::Text> SetCostShopRocketText;
    engine::Ref<engine::Text> SetCostShopSlowText;
    // Tutorial example panels, at least 4; [3] is shown after the first purchase.
    std::vector<engine::Ref<engine::GameObject>> exampleUI;
    // The tutorial step of the first purchase is still to come.
    bool key = true;

    void SelectMachineGunTurret() { Select(machineGunTurret); }
    void SelectLasetTurret() { Select(LaserTurret); }
    void Select40mmTurret() { Select(Gun40mmTurret); }
    void SelectRocketTurret() { Select(RocketTurret); }
    void SelectSlowTurret() { Select(SlowTurret); }
    void setNode(Node* node);
    void CloseExampleUI();
    // For a player who leaves the tutorial.
    void KeyLock() { key = false; }

protected:
    void Awake() override;
    void Start() override;
    // Showing the panel freezes the camera; hiding it frees the camera again.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Select(const ::turretBlueprint& record);
    void SetCameraShopOpen(bool open);
};
