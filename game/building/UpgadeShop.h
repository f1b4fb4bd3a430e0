// The effect upgrade shop of a Survival session: four upgrade lines (Ash, Aqua, Energy Bomb,
// Frost Fire) that raise the area effects' damage and the frost-fire length, each level costing
// 250 more than the last. The game clock stands still while the shop is open.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class Notification;

class UpgadeShop : public engine::Component {
public:
    // The scene's shop; a later one destroys its own object.
    static inline engine::Ref<UpgadeShop> Instance;

    engine::Ref<Notification> notification;
    // The panel with the four lines.
    engine::Ref<engine::GameObject> UpgradeShop;
    // The HUD button that opens the panel; shown in Survival only.
    engine::Ref<engine::GameObject> UpgradeShopButton;
    // The shade behind the open panel.
    engine::Ref<engine::GameObject> BgRef;
    // Bonus and price labels, in the order 0 Ash, 1 Aqua, 2 Energy Bomb, 3 Frost Fire.
    std::array<engine::Ref<engine::Text>, 4> upgradeBonusText;
    std::array<engine::Ref<engine::Text>, 4> upgradeMoneyText;
    // Levels bought this session; area effects and zombies read them.
    float ashDamageLevel = 0.0f;
    float aquaDamageLevel = 0.0f;
    float energyBombDamageLevel = 0.0f;
    float frostFireDamageLevel = 0.0f;

    // Opens the panel and stops the clock, or closes it and gives back the session's chosen speed.
    void OpenShop();
    void UpgradeASH() { Buy(ashDamageLevel); }
    void UpgradeAqua() { Buy(aquaDamageLevel); }
    void UpgradeEnergyBomb() { Buy(energyBombDamageLevel); }
    void UpgradeFrostFire() { Buy(frostFireDamageLevel); }
    // Price of the level after `currentLevel` levels were counted in: currentLevel x 250.
    static float GetMoney(float currentLevel) { return currentLevel * 250.0f; }
    // Writes the bonus ("% 30") and price ("$  750") labels of the four lines.
    void SetShopText();

protected:
    void Awake() override;
    void Start() override;

private:
    // Raises `level` by one when the money covers the next level's price.
    void Buy(float& level);
};
