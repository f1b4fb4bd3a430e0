// The main menu's title screen: shows the game's version and, once per version, the panel with
// what is new; starts play through the loading screen, quits, opens the store page, and offers a
// reset of all progress and a shortcut that unlocks levels.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class LoadAnimControl;

class MainMenu : public engine::Component {
public:
    // Build index the play button loads.
    int levelToLoad = 1;
    // The scene's loading screen; without one, play loads the scene directly.
    engine::Ref<LoadAnimControl> loadAnimControl;
    engine::Ref<engine::Text> versionText;
    // Address of the game's store page; empty leaves the store button doing nothing.
    std::string storeLink;
    // The panel with what is new in this version.
    engine::Ref<engine::GameObject> messageArea;
    // Kept for the scene's wiring; nothing here reads it.
    engine::Ref<engine::Button> _button_UnlockAllLevel;

    void Play();
    // Logs "Exitting..." and quits the game.
    void Quit();
    // Deletes every key of the progress store.
    void ResetALL();
    void UnlockALLlevel();
    void GoStore();
    void ShowMessage();
    void GetVersion();
    // Shows the message panel the first time this version starts, and never again for it.
    void MessageAreaControl();

    // The options a first run starts with: damage numbers on, full volume. Applied once per store.
    static void SetOneTimeOptions();

protected:
    void Start() override;
};
