// Building, upgrading and selling the turret of a build pad, and the pad's answer to taps.
#include "game/building/Node.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/building/BuildManager.h"
#include "game/building/ShopController.h"
#include "game/camera/CameraController.h"
#include "game/combat/Turret.h"
#include "game/hud/AnimateMoney.h"
#include "game/hud/Notification.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"

namespace {

constexpr float kNotificationSeconds = 3.0f;
constexpr float kFlashSeconds = 1.0f;
constexpr float kEffectSeconds = 5.0f;

bool Usable(const engine::Template* prefab) { return prefab && prefab->IsValid(); }

}  // namespace

std::string Node::Describe() const { return "Node '" + gameObject().name() + "'"; }

engine::Vector3 Node::GetBuildPosition() const { return transform().position() + positionOffset; }

engine::Vector3 Node::GetNodeUIPosition() const { return transform().position() + NodeUIOffset; }

// Gathers the objects the pad works with. BuildManager and ShopController publish themselves in
// Awake, so their instances can be read here. Most of these references may stay empty, and the
// methods below test them before use.
void Node::Start() {
    rent = GetComponent<engine::Renderer>();
    MeshFilterControl = GetComponent<engine::MeshFilter>();
    audioSource = GetComponent<engine::AudioSource>();
    nodes.clear();
    for (engine::GameObject* pad : engine::GameObject::FindGameObjectsWithTag("Node")) nodes.emplace_back(pad);
    if (engine::GameObject* money = engine::GameObject::Find("AnimateMoney"))
        animateMoney = money->GetComponent<::AnimateMoney>();
    // This must be read before the bonus colour is applied at the end of Start, so that startColor
    // holds the pad's own colour.
    startColor = PadColor();
    ShopUI = engine::GameObject::FindWithTag("Shop");
    ShopScripts = ShopController::instance;
    notification = Notification::instance;
    buildManager = BuildManager::instance;
    cameraController = CameraController::instance;
    UpgradeStage = "Stage_1";
    if (engine::GameObject* box = engine::GameObject::Find("TurretBox#100")) {
        turretBoxLocation = &box->transform();
    } else {
        engine::Log::Warning(Describe() + ": there is no \"TurretBox#100\"; its turrets stand at the scene root.");
    }
    if (NodeBonusRange > 0.0f) SetPadColor(bonusColor);
}

// ---- colours -------------------------------------------------------------------------------

engine::Color Node::PadColor() {
    if (!rent) return startColor;
    return rent->material().color();
}

void Node::SetPadColor(const engine::Color& color) {
    if (rent) rent->material().SetColor(color);
}

// On a bonus node the second call overrides the first, so whatever base a caller passes, the pad
// ends in the bonus colour.
void Node::RestoreColor(const engine::Color& base) {
    SetPadColor(base);
    if (NodeBonusRange > 0.0f) SetPadColor(bonusColor);
}

void Node::ShowNotification(const char* text) {
    if (notification) {
        notification->ShowNotification(text, kNotificationSeconds);
    } else {
        engine::Log::Info(Describe() + ": " + text);
    }
}

// The caller must have stored the pad's colour in starColor beforehand, as BuildTurret and Upgrade
// do on their first line, because changeColor puts that colour back once the flash is over.
void Node::FailedPurchase(const char* text) {
    ShowNotification(text);
    if (audioSource) audioSource->Play();
    SetPadColor(hoverColorNotMoneyColor);
    StartCoroutine(changeColor());
}

engine::Routine Node::changeColor() {
    co_await engine::WaitForSeconds(kFlashSeconds);
    RestoreColor(starColor);
}

// ---- building ------------------------------------------------------------------------------

void Node::Constract() {
    if (turret) {
        if (buildManager) {
            buildManager->SelectNode(this);
        } else {
            engine::Log::Warning(Describe() + ": there is no build manager to select the node.");
        }
        return;
    }
    if (!buildManager || !buildManager->getTurretToBuild()) {
        engine::Log::Warning(Describe() + ": no turret has been chosen to build.");
    } else {
        // The record is passed by reference from the build manager's own copy. The choice stays
        // there after the build, until a node is selected or another turret is chosen.
        BuildTurret(*buildManager->getTurretToBuild());
    }
    // The shop closes even when BuildTurret refused, so the player has to tap the pad again for
    // another try.
    CloseShop();
}

void Node::PlaceTurret(const engine::Template& prefab) {
    engine::GameObject* built = engine::Instantiate(prefab, GetBuildPosition(), engine::kIdentityRotation,
                                                    turretBoxLocation.Get());
    turret = built;
    if (!built) return;
    // Before the turret's first run, so its range skill raises the bonus as well.
    if (Turret* gun = built->GetComponentInChildren<Turret>(true)) {
        // Each stage is a new object with its template's own range, so the bonus is added once per
        // stage and does not pile up: with template ranges 15 and 18 and a bonus of 3, the stages
        // get 18 and 21.
        gun->range += NodeBonusRange;
    } else {
        engine::Log::Warning(Describe() + ": template '" + prefab.name() + "' has no Turret; it gets no bonus range.");
    }
}

void Node::PlaceEffect(const engine::Template* effect) {
    if (!Usable(effect)) return;
    engine::GameObject* shown = engine::Instantiate(*effect, GetBuildPosition(), engine::kIdentityRotation,
                                                    turretBoxLocation.Get());
    engine::Object::Destroy(shown, kEffectSeconds);
}

// All checks come before the first change, so a refused build costs neither money nor a slot.
// Money is tested before the slot limit: a player short of both sees the money message and the
// flash, while a reached limit alone gives just a message.
void Node::BuildTurret(const ::turretBlueprint& blueprint) {
    starColor = PadColor();
    if (turret) {
        engine::Log::Warning(Describe() + ": it already holds a turret; nothing is built.");
        return;
    }
    if (!Usable(blueprint.prefab_stage1)) {
        engine::Log::Error(Describe() + ": the turret record has no stage-1 template; nothing is built.");
        return;
    }
    Core::GameManager* session = Core::GameManager::Instance.Get();
    if (!session) {
        engine::Log::Error(Describe() + ": there is no session manager to count turret slots; nothing is built.");
        return;
    }
    if (PlayerStats::Money < static_cast<float>(blueprint.cost_stage1)) {
        FailedPurchase("Not enough Money to Build Turret");
        return;
    }
    if (session->turretCount >= session->turretLimit) {
        ShowNotification("Turret Limit Reached");
        return;
    }
    // The slot is taken here, but SellTurret does not give it back; NodeUI::Sell does that with
    // LoseTurretCount. Other code that sells a turret must do the same.
    session->TurretCount();
    PlayerStats::Money -= static_cast<float>(blueprint.cost_stage1);
    if (animateMoney) animateMoney->StartAnimateMoneyLoseMoney(blueprint.cost_stage1);
    PlaceTurret(*blueprint.prefab_stage1);
    // The pad keeps its own copy of the record, so later shop choices do not alter the upgrade
    // prices or the refund of the turret standing here.
    turretBlueprint = blueprint;
    PlaceEffect(buildManager ? buildManager->buildEffect : nullptr);
    UpgradeStage = "Stage_1";
}

void Node::UpgradeTurret_Stage2() {
    if (!turretBlueprint) {
        engine::Log::Warning(Describe() + ": there is no turret to upgrade.");
        return;
    }
    // The current stage is not checked here. NodeUI::Upgrade picks the method that fits
    // UpgradeStage, and any other caller must do so too.
    Upgrade(turretBlueprint->upgradedPrefab_stage2, turretBlueprint->cost_stage2, "Stage_2");
}

void Node::UpgradeTurret_Stage3() {
    if (!turretBlueprint) {
        engine::Log::Warning(Describe() + ": there is no turret to upgrade.");
        return;
    }
    Upgrade(turretBlueprint->upgradedPrefab_stage3, turretBlueprint->cost_stage3, "Max");
}

// Replaces the turret with a new object and leaves the slot count alone, since the pad still holds
// one turret. When the template is unusable or the money is short, it returns before the old
// turret, the money or the stage is touched. Money equal to the cost is enough.
void Node::Upgrade(const engine::Template* prefab, int cost, const char* stage) {
    starColor = PadColor();
    if (!Usable(prefab)) {
        engine::Log::Error(Describe() + ": the turret record has no template for " + stage + "; the turret stays.");
        return;
    }
    if (PlayerStats::Money < static_cast<float>(cost)) {
        FailedPurchase("Not enough Money to Upgrade Turret");
        return;
    }
    PlayerStats::Money -= static_cast<float>(cost);
    if (animateMoney) animateMoney->StartAnimateMoneyLoseMoney(cost);
    // The old turret must be destroyed before PlaceTurret, which points the turret member at the
    // new object; in the other order the new one would be destroyed.
    engine::Object::Destroy(turret.Get());
    PlaceTurret(*prefab);
    PlaceEffect(buildManager ? buildManager->buildEffect : nullptr);
    // These stage strings are compared literally in SellTurret and in NodeUI, so a new or renamed
    // stage has to be added there as well.
    UpgradeStage = stage;
}

void Node::SellTurret() {
    if (turretBlueprint && (UpgradeStage == "Stage_1" || UpgradeStage == "Stage_2" || UpgradeStage == "Max")) {
        // The refund depends on the record and the stage, so it is worked out before both are
        // cleared below.
        const int refund = turretBlueprint->GetSellAmount(UpgradeStage);
        PlayerStats::Money += static_cast<float>(refund);
        if (animateMoney) animateMoney->StartAnimateMoney(static_cast<float>(refund));
    }
    PlaceEffect(buildManager ? buildManager->sellEffect : nullptr);
    engine::Object::Destroy(turret.Get());
    // An empty reference is what makes OnMouseDown open the shop again and lets BuildTurret accept
    // the pad.
    turret.Reset();
    turretBlueprint.reset();
    UpgradeStage = "Stage_1";
}

void Node::CloseShop() {
    if (ShopUI) ShopUI->SetActive(false);
}

// ---- taps ----------------------------------------------------------------------------------

void Node::OnMouseDown() {
    if (const CameraController* camera = cameraController.Get(); camera && camera->isfirstRun) return;
    // Every pad first goes back to the unselected mesh, and then this one gets the selected mesh.
    // This removes the mark from the pad tapped before without having to remember which one it
    // was.
    for (const auto& pad : nodes) {
        if (!pad) continue;
        if (auto* filter = pad->GetComponent<engine::MeshFilter>()) filter->SetMesh(Mesh[0]);
    }
    if (MeshFilterControl) MeshFilterControl->SetMesh(Mesh[1]);

    turrets.clear();
    // The lines of all standing turrets are switched off first, so after the tap at most this
    // pad's turret shows one. Switching this one on before the loop could turn it off again.
    for (engine::GameObject* standing : engine::GameObject::FindGameObjectsWithTag("Turret")) {
        turrets.emplace_back(standing);
        if (auto* gun = standing->GetComponent<Turret>(); gun && gun->line) gun->line->SetEnabled(false);
    }

    if (turret) {
        if (buildManager) {
            buildManager->SelectNode(this);
        } else {
            engine::Log::Warning(Describe() + ": there is no build manager to select the node.");
        }
        if (auto* gun = turret->GetComponentInChildren<Turret>(true); gun && gun->line) gun->line->SetEnabled(true);
        return;
    }
    if (ShopUI) {
        ShopUI->SetActive(true);
    } else {
        engine::Log::Warning(Describe() + ": there is no turret shop (tag \"Shop\") to open.");
    }
    // The shop has to know the pad before a turret is picked, because ShopController::Select calls
    // Constract on the node stored here.
    if (ShopScripts) ShopScripts->setNode(this);
}

// This uses the colour read once in Start, not starColor, which is taken anew at each build or
// upgrade attempt.
void Node::OnMouseUp() { RestoreColor(startColor); }
