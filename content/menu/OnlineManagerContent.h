// The online services manager's place in the main menu: the manager itself (it outlives the
// menu), the sign-in button, the status panel with the last sign-in messages, and the nickname
// panel a new account opens. Play waits for the manager's first read of the cloud record.
#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class FirebaseManager;

namespace content::menu {

// Places the manager and its widgets on the title screen; `playButton` becomes its start button.
FirebaseManager& PlaceOnlineManager(engine::GameObject& canvas, engine::GameObject& titleScreen,
                                    engine::Button& playButton);

}  // namespace content::menu
