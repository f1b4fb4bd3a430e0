// What every playing scene has around its session manager: the notification banner, the damage
// numbers, the HUD with its money pop, XP sparks and effect shop, and the building (node panel,
// build manager, turret shop with its prices).
#pragma once

namespace Core {
class GameManager;
}
namespace engine {
class Button;
}
class LoadAnimControl;
class NodeUI;
class ShopController;

namespace content {

// What the level 1 tutorial follows.
struct SessionHud {
    ShopController* shop = nullptr;
    NodeUI* nodePanel = nullptr;
    engine::Button* startWaveButton = nullptr;
};

// The pause and end panels leave through `screen`, the scene's loading screen.
SessionHud PlaceSessionHud(Core::GameManager& manager, LoadAnimControl* screen);

}  // namespace content
