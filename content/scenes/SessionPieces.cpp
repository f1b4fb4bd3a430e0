// The pieces around a session.
#include "content/scenes/SessionPieces.h"

#include "content/building/BuildingContent.h"
#include "content/building/EffectShopContent.h"
#include "content/combat/TurretTemplates.h"
#include "content/hud/GameHudContent.h"
#include "content/hud/HudContent.h"
#include "content/hud/MoneyXpContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/building/turretBlueprint.h"
#include "game/hud/ScreenPointOf.h"
#include "game/hud/UIManager.h"
#include "engine/ui/Button.h"
#include "game/session/GameManager.h"

namespace content {
namespace {

using engine::GameObject;

// The HUD with its money pop and XP sparks, and the effect shop. The sparks start at a killed
// zombie's point on the screen and fly to the experience bar's.
UIManager* PlaceHud(Core::GameManager& manager, LoadAnimControl* screen) {
    GameObject& hud = PlaceGameHud(manager, screen);
    PlaceMoneyPop(hud);
    engine::Transform* barPoint = nullptr;
    if (manager.slider) {
        auto* point = GameObject::Create("ExperienceBarPoint")->AddComponent<ScreenPointOf>();
        point->widget = manager.slider->GetComponent<engine::RectTransform>();
        barPoint = &point->transform();
    }
    PlaceXPFlyer(hud, barPoint);
    PlaceEffectUpgradeShop();
    return hud.GetComponent<UIManager>();
}

// Build prices of the three stages of each turret type.
turretBlueprint Record(Turret::TurretType type, int stage1, int stage2, int stage3) {
    turretBlueprint record;
    record.prefab_stage1 = &TurretTemplate(type, 0);
    record.upgradedPrefab_stage2 = &TurretTemplate(type, 1);
    record.upgradedPrefab_stage3 = &TurretTemplate(type, 2);
    record.cost_stage1 = stage1;
    record.cost_stage2 = stage2;
    record.cost_stage3 = stage3;
    return record;
}

void PlaceBuilding(SessionHud& placed) {
    GameObject::Create("TurretBox#100");
    placed.nodePanel = PlaceNodePanel();
    PlaceBuildManager(placed.nodePanel);
    using Type = Turret::TurretType;
    placed.shop = PlaceTurretShop({Record(Type::MachineGun, 100, 150, 200), Record(Type::Laser, 150, 200, 275),
                     Record(Type::QuadGun, 120, 170, 230), Record(Type::Rocket, 200, 260, 340),
                     Record(Type::Slow, 110, 150, 200)});
}

}  // namespace

SessionHud PlaceSessionHud(Core::GameManager& manager, LoadAnimControl* screen) {
    SessionHud placed;
    PlaceNotifications();
    PlaceDamagePopUps();
    UIManager* hud = PlaceHud(manager, screen);
    PlaceBuilding(placed);
    if (hud && hud->_ui_StartWave) placed.startWaveButton = hud->_ui_StartWave->GetComponent<engine::Button>();
    return placed;
}

}  // namespace content
