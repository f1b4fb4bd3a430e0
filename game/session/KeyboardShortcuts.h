// The keys of a desktop player: Escape opens and closes the pause panel, as its button does. In a
// scene that carries the developer controls, M takes money, U unlocks every level and N wins the
// level, as their buttons do.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PauseMenu;

class KeyboardShortcuts : public engine::Component {
public:
    // The panel Escape opens and closes.
    engine::Ref<PauseMenu> pauseMenu;

    void EventUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DeveloperKeys();
};
