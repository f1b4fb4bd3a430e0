// The main menu's sign-in test panel for developers (opened and closed with the I key): a status
// panel, the sign-in, silent sign-in, sign-out and disconnect buttons, and a close button.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace content::menu {

// The panel under `canvas`, hidden, and the key that opens it.
engine::GameObject& PlaceSignInTest(engine::GameObject& canvas);

}  // namespace content::menu
