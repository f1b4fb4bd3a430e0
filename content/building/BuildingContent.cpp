// The layout of the node action panel and the turret shop, and what their buttons call.
#include "content/building/BuildingContent.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "content/ui/PanelBuilder.h"
#include "content/ui/SortingOrders.h"
#include "game/building/BuildManager.h"
#include "game/building/NodeUI.h"
#include "game/building/ShopController.h"
#include "game/building/Shop_Area.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// Builds the node action panel and the turret shop out of engine objects and connects them to the
// game classes that run them. A holder object is made first and carries the game component; the
// labels, buttons and child objects made after it are stored in that component's fields, and Bind
// ties a button to one of its methods. The node panel has to be placed before the build manager,
// which takes the pointer it returns. Both panels sit at the bottom centre of the screen and share
// one sorting order.
constexpr Color kPanelColor{0.08f, 0.09f, 0.12f, 0.85f};
constexpr Color kUpgradeColor{0.20f, 0.55f, 0.25f, 1.0f};
constexpr Color kSellColor{0.65f, 0.25f, 0.18f, 1.0f};
constexpr Color kShopButtonColor{0.18f, 0.22f, 0.30f, 1.0f};
constexpr float kShopButtonWidth = 150.0f;
constexpr float kShopButtonGap = 12.0f;

// The controller is built on the first call and kept in a static, so later calls hand out the same
// object.
std::shared_ptr<const engine::AnimatorController> ShopAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Open", 0.25f);
        return c;
    }();
    return controller;
}

}  // namespace

NodeUI* PlaceNodePanel() {
    GameObject* holder = GameObject::Create("NodeUI");
    auto* panel = holder->AddComponent<NodeUI>();

    GameObject& arrow = Child("LocationArrow", *holder);
    arrow.transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
    panel->locationArrow = &arrow;

    GameObject& ui = Child("NodePanel", *holder);
    MakeScreenCanvas(ui, kBuildingPanelsSortingOrder);
    GameObject& frame = Panel("Frame", ui, {0.5f, 0.0f}, {0.0f, 110.0f}, {360.0f, 120.0f}, kPanelColor);
    panel->panelFrame = frame.GetComponent<engine::RectTransform>();

    engine::Button& upgrade =
        MakeButton("UpgradeButton", frame, kCentre, {-85.0f, 0.0f}, {160.0f, 96.0f}, kUpgradeColor);
    Label("Caption", upgrade.gameObject(), {0.0f, 22.0f}, {150.0f, 30.0f}, 20, "Upgrade");
    // Made without a text: the label is stored so that NodeUI can write the price into it, unlike
    // the fixed caption above it.
    panel->UpgradeCostText = Label("UpgradeCost", upgrade.gameObject(), {0.0f, -18.0f}, {150.0f, 34.0f}, 24);
    panel->upgradeButton = &upgrade;
    Bind(upgrade, panel, &NodeUI::Upgrade);

    engine::Button& sell = MakeButton("SellButton", frame, kCentre, {85.0f, 0.0f}, {160.0f, 96.0f}, kSellColor);
    Label("Caption", sell.gameObject(), {0.0f, 22.0f}, {150.0f, 30.0f}, 20, "Sell");
    panel->SellAmountText = Label("SellAmount", sell.gameObject(), {0.0f, -18.0f}, {150.0f, 34.0f}, 24);
    Bind(sell, panel, &NodeUI::Sell);

    panel->UI = &ui;
    // Hides the canvas child, not the holder. The NodeUI component sits on the holder, which stays
    // active, so the component is still there to show the panel later.
    ui.SetActive(false);
    return panel;
}

BuildManager* PlaceBuildManager(NodeUI* panel) {
    GameObject* holder = GameObject::Create("BuildManager");
    auto* manager = holder->AddComponent<BuildManager>();
    manager->nodeUI = panel;
    return manager;
}

ShopController* PlaceTurretShop(const std::array<turretBlueprint, 5>& records) {
    GameObject* holder = GameObject::Create("TurretShop");
    holder->SetTag("Shop");
    MakeScreenCanvas(*holder, kBuildingPanelsSortingOrder);
    auto* animator = holder->AddComponent<engine::Animator>();
    animator->SetController(ShopAnimations());
    holder->AddComponent<Shop_Area>()->animator = animator;

    auto* shop = holder->AddComponent<ShopController>();
    // The index alone decides which turret a record belongs to, so a caller that orders the array
    // differently sells the wrong turret under a button without any error.
    shop->machineGunTurret = records[0];
    shop->LaserTurret = records[1];
    shop->Gun40mmTurret = records[2];
    shop->RocketTurret = records[3];
    shop->SlowTurret = records[4];

    // Five buttons, the four gaps between them and one gap at either end: 5 * 150 + 6 * 12 = 822.
    const float width = 5.0f * kShopButtonWidth + 6.0f * kShopButtonGap;
    GameObject& frame = Panel("Frame", *holder, {0.5f, 0.0f}, {0.0f, 100.0f}, {width, 150.0f}, kPanelColor);

    // Member pointers let one loop wire up buttons that differ in the method they call and in the
    // field that holds their price label.
    struct Entry {
        const char* name;
        const char* caption;
        void (ShopController::*select)();
        engine::Ref<engine::Text> ShopController::*price;
    };
    // The row order sets the place from left to right and nothing else, since a row names its own
    // method and price field. Keep those two in step within a row, or a button shows one turret's
    // price and selects another.
    static constexpr Entry kEntries[5] = {
        {"MachineGunButton", "Machine Gun", &ShopController::SelectMachineGunTurret,
         &ShopController::SetCostShopMachineGunText},
        {"LaserButton", "Laser", &ShopController::SelectLasetTurret, &ShopController::SetCostShopLaserText},
        {"Gun40mmButton", "40 mm Gun", &ShopController::Select40mmTurret, &ShopController::SetCostShop40mmText},
        {"RocketButton", "Rocket", &ShopController::SelectRocketTurret, &ShopController::SetCostShopRocketText},
        {"SlowButton", "Slow", &ShopController::SelectSlowTurret, &ShopController::SetCostShopSlowText},
    };
    for (int i = 0; i < 5; ++i) {
        const Entry& entry = kEntries[i];
        // Centres the row on the middle button: x runs -324, -162, 0, 162, 324. The first button's
        // left edge is then at -324 - 75 = -399, 12 inside the frame's edge at -411.
        const float x = (static_cast<float>(i) - 2.0f) * (kShopButtonWidth + kShopButtonGap);
        engine::Button& button =
            MakeButton(entry.name, frame, kCentre, {x, 0.0f}, {kShopButtonWidth, 126.0f}, kShopButtonColor);
        Label("Caption", button.gameObject(), {0.0f, 30.0f}, {140.0f, 30.0f}, 18, entry.caption);
        shop->*entry.price = Label("Price", button.gameObject(), {0.0f, -30.0f}, {140.0f, 30.0f}, 22);
        Bind(button, shop, entry.select);
    }
    return shop;
}

}  // namespace content
