// The built-in player's plan and its taps.
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/building/Node.h"
#include "game/camera/CameraController.h"
#include "game/building/ShopController.h"
#include "game/building/UpgadeShop.h"
#include "game/combat/ShelterController.h"
#include "game/combat/Turret.h"
#include "game/hud/UIManager.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/session/SessionRecord.h"

namespace {

constexpr float kTapPause = 0.2f;
// How far from the zombies' way a node may stand and still count as beside it: the reach of a
// first-stage machine gun or laser.
constexpr float kRoadReach = 8.0f;

struct Choice {
    const char* type;
    const char* button;
    turretBlueprint ShopController::*record;
};

// One of each element in turn, so their statuses meet on the zombies: fire, ice, electricity,
// blue fire, then the rocket's fire again. Where slots are for sale (survival), ice comes second
// so that it meets fire from the first wave on.
constexpr Choice kRotation[] = {
    {"MachineGun", "MachineGunButton", &ShopController::machineGunTurret},
    {"Slow", "SlowButton", &ShopController::SlowTurret},
    {"Laser", "LaserButton", &ShopController::LaserTurret},
    {"QuadGun", "Gun40mmButton", &ShopController::Gun40mmTurret},
    {"Rocket", "RocketButton", &ShopController::RocketTurret},
};
// Where a level's slots are all there are (the campaign), every early slot deals damage, the
// elements still mixing (fire, electricity, blue fire, fire), and the slowing turret comes last.
constexpr Choice kFixedSlotsRotation[] = {kRotation[0], kRotation[2], kRotation[3], kRotation[4], kRotation[1]};
// The basic player's only turret.
constexpr Choice kMachineGunsOnly[] = {kRotation[0]};

std::span<const Choice> Rotation(AutoPlayStrategy strategy, const Core::GameManager& manager) {
    if (strategy == AutoPlayStrategy::Basic) return kMachineGunsOnly;
    if (manager.gameType == Core::GameType::Survival) return kRotation;
    return kFixedSlotsRotation;
}

// The effect shop's lines, with the combination each one strengthens as its banner names it.
struct EffectLine {
    const char* name;
    const char* button;
    float UpgadeShop::*level;
    const char* combination;
};

constexpr EffectLine kEffectLines[] = {
    {"Ash", "UpgradeAshButton", &UpgadeShop::ashDamageLevel, "Ash"},
    {"Aqua", "UpgradeAquaButton", &UpgadeShop::aquaDamageLevel, "Aqua Bomb"},
    {"EnergyBomb", "UpgradeEnergyBombButton", &UpgadeShop::energyBombDamageLevel, "Energy Bomb"},
    {"FrostFire", "UpgradeFrostFireButton", &UpgadeShop::frostFireDamageLevel, "Frost Fire"},
};

int UpgradePrice(const Node& node) {
    if (!node.turretBlueprint) return -1;
    if (node.UpgradeStage == "Stage_1") return node.turretBlueprint->cost_stage2;
    if (node.UpgradeStage == "Stage_2") return node.turretBlueprint->cost_stage3;
    return -1;  // "Max"
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

// ---- what it sees ----------------------------------------------------------------------------

const std::vector<Node*>& AutoPlayer::NodesNearestTheCoreFirst() {
    // The map's nodes stay for the whole session: sorted once, so a decision allocates nothing
    // (and again should one of them be gone).
    const bool stale = nodes_.empty() || std::any_of(nodeRefs_.begin(), nodeRefs_.end(),
                                                     [](const engine::Ref<Node>& node) { return !node; });
    if (stale) {
        nodes_ = engine::GameObject::FindObjectsOfType<Node>();
        const engine::Vector3 core = ShelterController::instance ? ShelterController::instance->GetPosition()
                                                                 : engine::Vector3{0.0f};
        std::stable_sort(nodes_.begin(), nodes_.end(), [&](Node* a, Node* b) {
            return engine::Distance(a->transform().position(), core) <
                   engine::Distance(b->transform().position(), core);
        });
        nodeRefs_.assign(nodes_.begin(), nodes_.end());
    }
    return nodes_;
}

bool AutoPlayer::AllTurretsAtTheirLastStage() {
    for (Node* node : NodesNearestTheCoreFirst())
        if (node->turret && UpgradePrice(*node) >= 0) return false;
    return true;
}

bool AutoPlayer::BesideTheRoad(const Node& node) const {
    return roads_.DistanceTo(node.transform().position()) <= kRoadReach + node.NodeBonusRange;
}

int AutoPlayer::NodesBesideTheRoad() {
    const auto& nodes = NodesNearestTheCoreFirst();
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [this](Node* node) { return BesideTheRoad(*node); }));
}

bool AutoPlayer::IntroFlightRunning() {
    const bool running = CameraController::instance && CameraController::instance->isfirstRun;
    if (running != waitingForIntro_)
        engine::Log::Info(running ? "autoplay: wait while the intro flight runs" : "autoplay: the intro flight is over");
    waitingForIntro_ = running;
    return running;
}

void AutoPlayer::LookAtTheRoads() {
    if (!roads_.Refresh()) return;
    int beside = 0;
    std::string free;
    for (Node* node : NodesNearestTheCoreFirst()) {
        if (!BesideTheRoad(*node)) continue;
        ++beside;
        if (!node->turret) free += (free.empty() ? "" : ", ") + node->name();
    }
    engine::Log::Info("autoplay: the zombies walk a new way; nodes beside it: " + std::to_string(beside) +
                      (free.empty() ? "" : ", free: " + free));
}

// ---- taps ------------------------------------------------------------------------------------

void AutoPlayer::TapWorld(const engine::Vector3& point) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    engine::InputFeed::Current().Tap({screen.x, screen.y});
}

bool AutoPlayer::TapWidget(const std::string& objectName) {
    engine::GameObject* widget = engine::GameObject::Find(objectName);
    auto* rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    engine::InputFeed::Current().Tap(rect->screenRect().center());
    return true;
}

// ---- the plan --------------------------------------------------------------------------------

bool AutoPlayer::PlanStartWave() {
    UIManager* hud = UIManager::Instance.Get();
    if (!hud || !hud->_ui_StartWave || !hud->_ui_StartWave->gameObject().activeInHierarchy()) return false;
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    if (!manager || manager->isGameStart) return false;
    engine::Log::Info("autoplay: start the next wave");
    action_ = {Kind::StartWave, {}, {"StartWaveButton"}, {}};
    return true;
}

bool AutoPlayer::PlanMove() {
    // The turret farthest from the Core among those the zombies no longer pass, when a free node
    // beside their way can take its place.
    Node* stranded = nullptr;
    Node* freeBeside = nullptr;
    for (Node* node : NodesNearestTheCoreFirst()) {
        const bool beside = BesideTheRoad(*node);
        if (node->turret && !beside) stranded = node;
        if (!node->turret && beside && !freeBeside) freeBeside = node;
    }
    if (!stranded || !freeBeside) return false;
    engine::Log::Info("autoplay: the zombies no longer pass " + stranded->name() + "; sell its turret to build on " +
                      freeBeside->name());
    action_ = {Kind::Sell, stranded, {"SellButton"}, {}};
    return true;
}

bool AutoPlayer::PlanBuild() {
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    ShopController* shop = ShopController::instance.Get();
    if (!manager || !shop || manager->turretCount >= manager->turretLimit) return false;
    const std::span<const Choice> rotation = Rotation(strategy, *manager);
    const Choice& choice = rotation[static_cast<std::size_t>(plannedType_) % rotation.size()];
    const int price = (shop->*choice.record).cost_stage1;
    if (PlayerStats::Money < static_cast<float>(price)) return false;
    for (Node* node : NodesNearestTheCoreFirst()) {
        if (node->turret || !BesideTheRoad(*node)) continue;
        engine::Log::Info(std::string("autoplay: build ") + choice.type + " on " + node->name() + " for " +
                          std::to_string(price));
        action_ = {Kind::Build, node, {choice.button}, choice.type};
        return true;
    }
    return false;
}

bool AutoPlayer::PlanUpgrade() {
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
    action_ = {Kind::Upgrade, cheapest, {"UpgradeButton"}, {}};
    return true;
}

bool AutoPlayer::PlanSlot() {
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    UIManager* hud = UIManager::Instance.Get();
    if (!manager || !hud || !Shown(hud->buyTurretLimitButton)) return false;
    // A slot is worth buying once every slot holds a turret at its last stage and a node is free.
    const bool nodeFree = manager->turretLimit < NodesBesideTheRoad();
    if (manager->turretCount < manager->turretLimit || !nodeFree || !AllTurretsAtTheirLastStage()) return false;
    if (PlayerStats::Money < hud->currentLimitMoney) return false;
    engine::Log::Info("autoplay: buy a turret slot for " + std::to_string(static_cast<int>(hud->currentLimitMoney)));
    action_ = {Kind::Slot, {}, {"BuyTurretLimitButton"}, {}};
    return true;
}

bool AutoPlayer::PlanEffectLevel() {
    if (strategy == AutoPlayStrategy::Basic) return false;
    UpgadeShop* shop = UpgadeShop::Instance.Get();
    UIManager* hud = UIManager::Instance.Get();
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    if (!shop || !manager || !Shown(shop->UpgradeShopButton)) return false;
    // The lowest line among the combinations its turrets have made so far.
    const EffectLine* chosen = nullptr;
    for (const EffectLine& line : kEffectLines) {
        if (!SessionRecord::combinations.contains(line.combination)) continue;
        if (!chosen || shop->*line.level < shop->*chosen->level) chosen = &line;
    }
    if (!chosen) return false;
    const float price = UpgadeShop::GetMoney(shop->*chosen->level + 1.0f);
    // While there is a node for another slot's turret, it saves for that slot and spends only on
    // levels that cost at most a tenth of it.
    const bool slotAhead = hud && Shown(hud->buyTurretLimitButton) && manager->turretLimit < NodesBesideTheRoad();
    if (slotAhead && price > hud->currentLimitMoney / 10.0f) return false;
    if (PlayerStats::Money < price) return false;
    engine::Log::Info(std::string("autoplay: raise ") + chosen->name + " to level " +
                      std::to_string(static_cast<int>(shop->*chosen->level) + 1) + " for " +
                      std::to_string(static_cast<int>(price)));
    action_ = {Kind::EffectLevel, {}, {"UpgradeShopButton", chosen->button, "UpgradeShopCloseButton"}, chosen->name};
    return true;
}

// ---- carrying it out -------------------------------------------------------------------------

engine::Routine AutoPlayer::Carry() {
    const float before = PlayerStats::Money;
    const int limitBefore = Core::GameManager::Instance ? Core::GameManager::Instance->turretLimit : 0;
    const int waveBefore = Core::GameManager::Instance ? Core::GameManager::Instance->waveNumber : 0;
    if (action_.node) {
        TapWorld(action_.node->transform().position() + engine::Vector3{0.0f, 0.4f, 0.0f});
        co_await engine::WaitForSecondsRealtime(kTapPause);
    }
    for (const std::string& widget : action_.taps) {
        if (!TapWidget(widget)) engine::Log::Info("autoplay: there is no " + widget + " to tap");
        co_await engine::WaitForSecondsRealtime(kTapPause);
    }
    const float spent = before - PlayerStats::Money;
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    bool tookEffect = spent > 0.0f;
    switch (action_.kind) {
        case Kind::StartWave:
            // A short countdown may have started the wave already.
            tookEffect = manager && (manager->isGameStart || manager->waveNumber > waveBefore);
            break;
        case Kind::Sell:
            tookEffect = !action_.node || !action_.node->turret;
            if (tookEffect) ++turretsMoved;
            break;
        case Kind::Build:
            if (tookEffect) {
                ++built[action_.what];
                ++plannedType_;
            }
            break;
        case Kind::Upgrade:
            if (tookEffect) ++upgrades;
            break;
        case Kind::Slot:
            tookEffect = tookEffect && manager && manager->turretLimit > limitBefore;
            if (tookEffect) ++slotsBought;
            break;
        case Kind::EffectLevel:
            if (tookEffect) ++effectLevels[action_.what];
            break;
        case Kind::None:
            break;
    }
    if (spent > 0.0f) moneySpent += spent;
    if (!tookEffect) engine::Log::Info("autoplay: that changed nothing");
    action_ = {};
}

engine::Routine AutoPlayer::Play() {
    while (!Core::GameManager::GameIsOver) {
        co_await engine::WaitForSecondsRealtime(thinkInterval);
        if (Core::GameManager::GameIsOver) break;
        // Taps do nothing while the intro flight has the camera.
        if (IntroFlightRunning()) continue;
        LookAtTheRoads();
        if (strategy == AutoPlayStrategy::Idle) {
            if (PlanStartWave()) co_await Carry();
            continue;
        }
        if (PlanStartWave() || PlanMove() || PlanBuild() || PlanUpgrade() || PlanSlot() || PlanEffectLevel())
            co_await Carry();
    }
}
