// The layout of the effect upgrade shop and what its buttons call.
#include "content/building/EffectShopContent.h"

#include "content/ui/PanelBuilder.h"
#include "content/ui/SortingOrders.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/building/UpgadeShop.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// Builds the effect upgrade shop on a single canvas and connects it to the UpgadeShop component
// that sits on that canvas. The component is created first, so that the button, shade, panel and
// labels made afterwards can be stored in its fields. The opening button and the panel's close
// button both call OpenShop, while PlaceLines gives every upgrade line its own buying method.
// Shade and panel start hidden, and the opening button stays visible.
constexpr Color kShadeColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPanelColor{0.08f, 0.09f, 0.12f, 0.92f};
constexpr Color kRowColor{0.14f, 0.16f, 0.21f, 1.0f};
constexpr Color kHudButtonColor{0.30f, 0.20f, 0.45f, 1.0f};
constexpr Color kBuyColor{0.20f, 0.55f, 0.25f, 1.0f};
constexpr Color kCloseColor{0.65f, 0.25f, 0.18f, 1.0f};
constexpr float kRowHeight = 64.0f;
constexpr float kRowGap = 12.0f;

// Fills the panel from a table, one row for each upgrade, and stores the row's bonus and price
// labels in the shop's arrays.
void PlaceLines(GameObject& panel, UpgadeShop& shop) {
    struct Line {
        const char* row;
        const char* name;
        const char* button;
        void (UpgadeShop::*buy)();
    };
    // The position in this table is also the index into upgradeBonusText and upgradeMoneyText: 0
    // Ash, 1 Aqua, 2 Energy Bomb, 3 Frost Fire. Reordering the rows moves the labels to other
    // slots, so the code that fills those slots must change with them.
    static constexpr Line kLines[4] = {
        {"AshRow", "Ash", "UpgradeAshButton", &UpgadeShop::UpgradeASH},
        {"AquaRow", "Aqua", "UpgradeAquaButton", &UpgadeShop::UpgradeAqua},
        {"EnergyBombRow", "Energy Bomb", "UpgradeEnergyBombButton", &UpgadeShop::UpgradeEnergyBomb},
        {"FrostFireRow", "Frost Fire", "UpgradeFrostFireButton", &UpgadeShop::UpgradeFrostFire},
    };
    for (int i = 0; i < 4; ++i) {
        const Line& line = kLines[i];
        // Rows are 76 apart and shifted down by 20 to leave room for the title: y is 94, 18, -58
        // and -134. The top row ends at 94 + 32 = 126, below the title's lower edge at 170 - 22 =
        // 148.
        const float y = (1.5f - static_cast<float>(i)) * (kRowHeight + kRowGap) - 20.0f;
        GameObject& row = InfoPanel(line.row, panel, kCentre, {0.0f, y}, {560.0f, kRowHeight}, kRowColor);
        Label("Name", row, {-190.0f, 0.0f}, {170.0f, 40.0f}, 22, line.name);
        shop.upgradeBonusText[static_cast<std::size_t>(i)] = Label("Bonus", row, {-40.0f, 0.0f}, {110.0f, 40.0f}, 22);
        shop.upgradeMoneyText[static_cast<std::size_t>(i)] = Label("Price", row, {80.0f, 0.0f}, {120.0f, 40.0f}, 22);
        engine::Button& buy =
            MakeButton(line.button, row, kCentre, {210.0f, 0.0f}, {110.0f, 50.0f}, kBuyColor, "Upgrade", 18);
        Bind(buy, &shop, line.buy);
    }
}

}  // namespace

UpgadeShop* PlaceEffectUpgradeShop() {
    GameObject* canvas = GameObject::Create("EffectUpgradeShop");
    MakeScreenCanvas(*canvas, kEffectShopSortingOrder);
    auto* shop = canvas->AddComponent<UpgadeShop>();

    // A child of the canvas and not of the panel, so hiding the panel does not take away the
    // button that opens it.
    engine::Button& open = MakeButton("UpgradeShopButton", *canvas, {0.0f, 0.0f}, {100.0f, 250.0f},
                                      {150.0f, 64.0f}, kHudButtonColor, "Effects", 22);
    Bind(open, shop, &UpgadeShop::OpenShop);
    shop->UpgradeShopButton = &open.gameObject();

    // The shade covers the whole screen and takes the taps meant for the map behind the panel.
    // It starts hidden: the campaign has no effect shop, so nothing would hide it there.
    shop->BgRef = &ScreenCover("BgRef", *canvas, kShadeColor);
    shop->BgRef->SetActive(false);

    GameObject& panel = Panel("UpgradeShopPanel", *canvas, kCentre, {0.0f, 0.0f}, {600.0f, 420.0f}, kPanelColor);
    Label("Title", panel, {0.0f, 170.0f}, {400.0f, 44.0f}, 28, "Effect Upgrades");
    engine::Button& close = MakeButton("UpgradeShopCloseButton", panel, {1.0f, 1.0f}, {-36.0f, -36.0f},
                                       {52.0f, 52.0f}, kCloseColor, "X", 24);
    Bind(close, shop, &UpgadeShop::OpenShop);
    PlaceLines(panel, *shop);
    shop->UpgradeShop = &panel;
    // Hidden once its rows are in place. The shop component is on the canvas, which stays active.
    panel.SetActive(false);
    return shop;
}

}  // namespace content
