// What every playing scene has around its session manager: the notification banner, the damage
// numbers, the HUD with its money pop, XP sparks and effect shop, and the building (node panel,
// build manager, turret shop with its prices).
#pragma once

namespace Core {
class GameManager;
}

namespace content {

void PlaceSessionHud(Core::GameManager& manager);

}  // namespace content
