// The layout of the effect upgrade shop and what its buttons call.
#include "content/building/EffectShopContent.h"

#include <string>

#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/UpgadeShop.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Above the HUD banners, so the open shop covers everything else.
constexpr int kEffectShopSortingOrder = 30;
constexpr Color kShadeColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPanelColor{0.08f, 0.09f, 0.12f, 0.92f};
constexpr Color kRowColor{0.14f, 0.16f, 0.21f, 1.0f};
constexpr Color kHudButtonColor{0.30f, 0.20f, 0.45f, 1.0f};
constexpr Color kBuyColor{0.20f, 0.55f, 0.25f, 1.0f};
constexpr Color kCloseColor{0.65f, 0.25f, 0.18f, 1.0f};
constexpr float kRowHeight = 64.0f;
constexpr float kRowGap = 12.0f;

engine::Image& Background(GameObject& object, const Color& color) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color.ToVector4();
    return *image;
}

engine::Text* Label(const std::string& name, GameObject& parent, Vector2 position, Vector2 size, int fontSize,
                    const std::string& text = {}) {
    GameObject& object = Child(name, parent);
    Layout(object, {0.5f, 0.5f}, position, size);
    auto* label = object.AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->text = text;
    return label;
}

engine::Button* MakeButton(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                           Vector2 size, const Color& color, const std::string& caption, int fontSize) {
    GameObject& object = Child(name, parent);
    Layout(object, anchor, position, size);
    Background(object, color);
    Label("Caption", object, {0.0f, 0.0f}, size, fontSize, caption);
    return object.AddComponent<engine::Button>();
}

// Calls `action` on the shop while it lives; a destroyed shop takes no taps.
void Bind(engine::Button& button, UpgadeShop* shop, void (UpgadeShop::*action)()) {
    button.onClick.AddListener([owner = engine::Ref<UpgadeShop>(shop), action] {
        if (owner) ((*owner).*action)();
    });
}

// The shade covers the whole screen and takes the taps meant for the map behind the panel.
GameObject& PlaceShade(GameObject& canvas) {
    GameObject& shade = Child("BgRef", canvas);
    auto* rect = shade.AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    Background(shade, kShadeColor);
    return shade;
}

void PlaceLines(GameObject& panel, UpgadeShop& shop) {
    struct Line {
        const char* row;
        const char* name;
        const char* button;
        void (UpgadeShop::*buy)();
    };
    static constexpr Line kLines[4] = {
        {"AshRow", "Ash", "UpgradeAshButton", &UpgadeShop::UpgradeASH},
        {"AquaRow", "Aqua", "UpgradeAquaButton", &UpgadeShop::UpgradeAqua},
        {"EnergyBombRow", "Energy Bomb", "UpgradeEnergyBombButton", &UpgadeShop::UpgradeEnergyBomb},
        {"FrostFireRow", "Frost Fire", "UpgradeFrostFireButton", &UpgadeShop::UpgradeFrostFire},
    };
    for (int i = 0; i < 4; ++i) {
        const Line& line = kLines[i];
        const float y = (1.5f - static_cast<float>(i)) * (kRowHeight + kRowGap) - 20.0f;
        GameObject& row = Child(line.row, panel);
        Layout(row, {0.5f, 0.5f}, {0.0f, y}, {560.0f, kRowHeight});
        Background(row, kRowColor).raycastTarget = false;
        Label("Name", row, {-190.0f, 0.0f}, {170.0f, 40.0f}, 22, line.name);
        shop.upgradeBonusText[static_cast<std::size_t>(i)] = Label("Bonus", row, {-40.0f, 0.0f}, {110.0f, 40.0f}, 22);
        shop.upgradeMoneyText[static_cast<std::size_t>(i)] = Label("Price", row, {80.0f, 0.0f}, {120.0f, 40.0f}, 22);
        engine::Button* buy =
            MakeButton(line.button, row, {0.5f, 0.5f}, {210.0f, 0.0f}, {110.0f, 50.0f}, kBuyColor, "Upgrade", 18);
        Bind(*buy, &shop, line.buy);
    }
}

}  // namespace

UpgadeShop* PlaceEffectUpgradeShop() {
    GameObject* canvas = GameObject::Create("EffectUpgradeShop");
    MakeScreenCanvas(*canvas, kEffectShopSortingOrder);
    auto* shop = canvas->AddComponent<UpgadeShop>();

    engine::Button* open = MakeButton("UpgradeShopButton", *canvas, {0.0f, 0.0f}, {100.0f, 250.0f},
                                      {150.0f, 64.0f}, kHudButtonColor, "Effects", 22);
    Bind(*open, shop, &UpgadeShop::OpenShop);
    shop->UpgradeShopButton = &open->gameObject();

    shop->BgRef = &PlaceShade(*canvas);

    GameObject& panel = Child("UpgradeShopPanel", *canvas);
    Layout(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 420.0f});
    Background(panel, kPanelColor);
    Label("Title", panel, {0.0f, 170.0f}, {400.0f, 44.0f}, 28, "Effect Upgrades");
    engine::Button* close = MakeButton("UpgradeShopCloseButton", panel, {1.0f, 1.0f}, {-36.0f, -36.0f},
                                       {52.0f, 52.0f}, kCloseColor, "X", 24);
    Bind(*close, shop, &UpgadeShop::OpenShop);
    PlaceLines(panel, *shop);
    shop->UpgradeShop = &panel;
    panel.SetActive(false);
    return shop;
}

}  // namespace content
