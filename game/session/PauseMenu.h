// The pause panel: stops the game clock while open, restores the chosen speed when closed, and
// leaves for a retry or the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GroundCheck;

class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> PauseUI;
    int menuSceneName = 1;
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
};
