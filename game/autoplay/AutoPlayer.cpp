// The built-in player's plan and its taps.
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/building/Node.h"
#include "game/building/ShopController.h"
#include "game/combat/ShelterController.h"
#include "game/combat/Turret.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"

namespace {

struct Choice {
    const char* type;
    const char* button;
    turretBlueprint ShopController::*record;
};

// One of each element in turn, so their statuses meet on the zombies: fire, ice, electricity,
// blue fire, then the rocket's fire again.
constexpr Choice kRotation[] = {
    {"MachineGun", "MachineGunButton", &ShopController::machineGunTurret},
    {"Slow", "SlowButton", &ShopController::SlowTurret},
    {"Laser", "LaserButton", &ShopController::LaserTurret},
    {"QuadGun", "Gun40mmButton", &ShopController::Gun40mmTurret},
    {"Rocket", "RocketButton", &ShopController::RocketTurret},
};

int UpgradePrice(const Node& node) {
    if (!node.turretBlueprint) return -1;
    if (node.UpgradeStage == "Stage_1") return node.turretBlueprint->cost_stage2;
    if (node.UpgradeStage == "Stage_2") return node.turretBlueprint->cost_stage3;
    return -1;  // "Max"
}

}  // namespace

std::vector<Node*> AutoPlayer::NodesNearestTheCoreFirst() const {
    std::vector<Node*> nodes = engine::GameObject::FindObjectsOfType<Node>();
    const engine::Vector3 core = ShelterController::instance ? ShelterController::instance->GetPosition()
                                                             : engine::Vector3{0.0f};
    std::stable_sort(nodes.begin(), nodes.end(), [&](Node* a, Node* b) {
        return engine::Distance(a->transform().position(), core) < engine::Distance(b->transform().position(), core);
    });
    return nodes;
}

void AutoPlayer::TapWorld(const engine::Vector3& point) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    engine::InputFeed::Current().Tap({screen.x, screen.y});
}

void AutoPlayer::TapWidget(const char* objectName) {
    engine::GameObject* widget = engine::GameObject::Find(objectName);
    auto* rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) engine::InputFeed::Current().Tap(rect->screenRect().center());
}

bool AutoPlayer::TryBuild() {
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    ShopController* shop = ShopController::instance.Get();
    if (!manager || !shop || manager->turretCount >= manager->turretLimit) return false;
    const Choice& choice = kRotation[plannedType_ % std::size(kRotation)];
    const int price = (shop->*choice.record).cost_stage1;
    if (PlayerStats::Money < static_cast<float>(price)) return false;
    for (Node* node : NodesNearestTheCoreFirst()) {
        if (node->turret) continue;
        engine::Log::Info(std::string("autoplay: build ") + choice.type + " on " + node->name() + " for " +
                          std::to_string(price));
        const engine::Ref<Node> target(node);
        TapWorld(node->transform().position() + engine::Vector3{0.0f, 0.4f, 0.0f});
        pendingButton_ = choice.button;
        pendingNode_ = target;
        pendingType_ = choice.type;
        pendingPrice_ = price;
        return true;
    }
    return false;
}

bool AutoPlayer::TryUpgrade() {
    Node* cheapest = nullptr;
    int best = 0;
    for (Node* node : NodesNearestTheCoreFirst()) {
        const int price = node->turret ? UpgradePrice(*node) : -1;
        if (price < 0 || PlayerStats::Money < static_cast<float>(price)) continue;
        if (!cheapest || price < best) {
            cheapest = node;
            best = price;
        }
    }
    if (!cheapest) return false;
    engine::Log::Info("autoplay: upgrade the turret on " + cheapest->name() + " for " + std::to_string(best));
    TapWorld(cheapest->transform().position() + engine::Vector3{0.0f, 0.4f, 0.0f});
    pendingButton_ = "UpgradeButton";
    pendingNode_ = cheapest;
    pendingType_.clear();
    pendingPrice_ = best;
    return true;
}

engine::Routine AutoPlayer::Play() {
    while (!Core::GameManager::GameIsOver) {
        co_await engine::WaitForSeconds(thinkInterval);
        if (!pendingButton_.empty()) {
            // The node's tap has opened its panel: press the planned button and see it take effect.
            const float before = PlayerStats::Money;
            TapWidget(pendingButton_.c_str());
            co_await engine::WaitForSeconds(0.2f);
            if (PlayerStats::Money < before) {
                moneySpent += before - PlayerStats::Money;
                if (pendingType_.empty()) {
                    ++upgrades;
                } else {
                    ++built[pendingType_];
                    ++plannedType_;
                }
            } else {
                engine::Log::Info("autoplay: the " + pendingButton_ + " press changed nothing");
            }
            pendingButton_.clear();
            continue;
        }
        if (!TryBuild()) TryUpgrade();
    }
}
