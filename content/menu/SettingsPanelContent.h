// The settings panel of the main menu: the volume slider, the damage-numbers switch, the account
// line with its nickname and unlink buttons, and the close button.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace content::menu {

// The panel under `canvas`, closed; the title screen's settings button opens it.
engine::GameObject& PlaceSettingsPanel(engine::GameObject& canvas);

}  // namespace content::menu
