// The in-game HUD of a game scene: the counters the session manager writes, the Core's health
// bar, the experience panel, the start wave and buy-slot buttons, the pause, speed and settings
// buttons with their panels, the defeat and victory panels and the nickname panel. Survival and
// campaign scenes share it.
#pragma once

namespace engine {
class GameObject;
}

namespace Core {
class GameManager;
}
class LoadAnimControl;

namespace content {

// Builds the HUD canvas "GameHud" (with the scene's UIManager, PauseMenu and the speed button's
// GameOver) and wires the session manager's widget fields and end panels to it. The manager's
// game type must be set first: it chooses the defeat panel's score line. The buttons the built-in
// player taps are named "StartWaveButton" and "BuyTurretLimitButton". The pause and end panels
// leave through `screen`, the scene's loading screen, when it is given. The reward button
// "RewardedAdButton" opens the offer panel "RewardOfferPanel" (on a canvas of its own, above the
// effect shop). Returns the HUD canvas.
engine::GameObject& PlaceGameHud(Core::GameManager& manager, LoadAnimControl* screen = nullptr);

}  // namespace content
