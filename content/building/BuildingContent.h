// The building panels of a game scene: the node action panel with its upgrade and sell buttons,
// the build selection that shows it, and the turret shop with one button per turret type. A scene
// calls the Place functions while it is built.
#pragma once

#include <array>

#include "game/building/turretBlueprint.h"

class BuildManager;
class NodeUI;
class ShopController;

namespace content {

// The node action panel: a holder "NodeUI" that moves to the selected node, the node marker
// "LocationArrow", and the hidden screen-space panel "NodePanel" with the upgrade price, the sale
// refund and the two buttons.
NodeUI* PlaceNodePanel();
// The build selection "BuildManager", showing `panel` for the selected node.
BuildManager* PlaceBuildManager(NodeUI* panel);
// The turret shop "TurretShop" (tag "Shop"): a screen-space panel, open while the scene starts,
// with five buttons in the order machine gun, laser, 40 mm quad gun, rocket, slow, each with
// its build price; `records` gives the five turret records in that order.
ShopController* PlaceTurretShop(const std::array<turretBlueprint, 5>& records);

}  // namespace content
