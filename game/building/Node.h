// A build pad beside the road. It holds at most one turret and the record of what it cost, builds
// it when the player can pay and has a free slot, walks it through the stages "Stage_1",
// "Stage_2" and "Max", sells it back for half the current stage's price, and flashes when the
// player cannot pay. Tapping an empty pad opens the turret shop; tapping a built one selects it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Color.h"
#include "game/building/turretBlueprint.h"

namespace engine {
class AudioSource;
class Mesh;
class MeshFilter;
class Renderer;
}  // namespace engine

class AnimateMoney;
class BuildManager;
class CameraController;
class Notification;
class ShopController;

class Node : public engine::Component, public engine::PointerReceiver {
public:
    engine::Ref<engine::GameObject> turret;
    std::optional<::turretBlueprint> turretBlueprint;
    std::string UpgradeStage = "Stage_1";
    engine::Color startColor = engine::Color::white;
    engine::Ref<engine::Renderer> rent;
    engine::Ref<engine::MeshFilter> MeshFilterControl;
    // [0] the pad when not selected, [1] the pad when selected.
    std::array<std::shared_ptr<engine::Mesh>, 2> Mesh{};
    std::vector<engine::Ref<engine::GameObject>> nodes;
    engine::Vector3 positionOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 NodeUIOffset{0.0f, 0.0f, 0.0f};
    // Extra range, in world units, for the turret of a bonus node; 0 on an ordinary node.
    float NodeBonusRange = 0.0f;
    engine::Ref<engine::GameObject> ShopUI;
    engine::Ref<ShopController> ShopScripts;
    // Taps wait while its intro flight runs; a scene may have no camera controller.
    engine::Ref<CameraController> cameraController;
    engine::Ref<engine::Transform> turretBoxLocation;
    engine::Ref<BuildManager> buildManager;
    engine::Color hoverColorNotMoneyColor = engine::Color::red;
    engine::Color bonusColor = engine::Color::yellow;
    engine::Color starColor = engine::Color::white;
    // The money pop on the object named "AnimateMoney"; shows payments and refunds.
    engine::Ref<::AnimateMoney> animateMoney;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<Notification> notification;
    std::vector<engine::Ref<engine::GameObject>> turrets;

    engine::Vector3 GetBuildPosition() const;
    engine::Vector3 GetNodeUIPosition() const;
    engine::Vector3 GetUIOffset() const { return NodeUIOffset; }

    // The shop has chosen a record: build it here, or select the node if it already holds a turret.
    void Constract();
    void BuildTurret(const ::turretBlueprint& blueprint);
    void UpgradeTurret_Stage2();
    void UpgradeTurret_Stage3();
    void SellTurret();
    void CloseShop();

    // Taps on the pad's collider.
    void OnMouseDown() override;
    void OnMouseUp() override;

protected:
    void Start() override;

private:
    // Pays for and puts up the next stage; shared by both upgrades.
    void Upgrade(const engine::Template* prefab, int cost, const char* stage);
    // Puts a turret from `prefab` on the pad and gives it the pad's bonus range.
    void PlaceTurret(const engine::Template& prefab);
    // A visual at the build position that goes away after 5 s.
    void PlaceEffect(const engine::Template* effect);
    void FailedPurchase(const char* text);
    engine::Routine changeColor();
    void ShowNotification(const char* text);
    void SetPadColor(const engine::Color& color);
    engine::Color PadColor();
    // The pad's resting colour: the bonus colour on a bonus node, else `base`.
    void RestoreColor(const engine::Color& base);
    std::string Describe() const;
};
