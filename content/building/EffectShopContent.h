// The effect upgrade shop of a Survival scene: the HUD button "UpgradeShopButton", the shade
// "BgRef" and the hidden panel "UpgradeShopPanel" with its four upgrade lines. A scene calls the
// Place function while it is built.
#pragma once

class UpgadeShop;

namespace content {

// A screen canvas above the HUD holding the shop: the "Effects" button at the bottom left, the
// full-screen shade, and the panel with the lines Ash, Aqua, Energy Bomb and Frost Fire (name,
// bonus, price and the buttons "UpgradeAshButton", "UpgradeAquaButton", "UpgradeEnergyBombButton",
// "UpgradeFrostFireButton"), closed by "UpgradeShopCloseButton".
UpgadeShop* PlaceEffectUpgradeShop();

}  // namespace content
