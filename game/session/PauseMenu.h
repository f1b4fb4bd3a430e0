// The pause panel: stops the game clock while open, restores the chosen speed when closed, and
// leaves for a retry or the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GroundCheck;
class LoadAnimControl;

class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> PauseUI;
    int menuSceneName = 1;
    // The scene's loading screen; without one the panel loads the next scene directly.
    engine::Ref<LoadAnimControl> loadAnimControl;
    engine::Ref<engine::GameObject> Ground;
    // The ground's handler, which closes the building panels; a scene may have none.
    engine::Ref<GroundCheck> groundCheck;

    void Toogle();
    void PauseTime();
    void Retry();
    void Menu();

protected:
    void Start() override;

private:
    engine::Routine FindGround();
    // Closes the panel, sets the normal rate, and leaves for the scene.
    void Leave(int buildIndex);
};
