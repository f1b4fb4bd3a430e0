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

// Places the manager, its sign-in widgets in `accountArea` (a layer of the title screen) and its
// nickname panel on `canvas`; `playButton` becomes its start button.
FirebaseManager& PlaceOnlineManager(engine::GameObject& canvas, engine::GameObject& accountArea,
                                    engine::Button& playButton);

}  // namespace content::menu
