// The victory panel: back to the menu, or unlock the next campaign level and play it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoadAnimControl;

class WinLevel : public engine::Component {
public:
    static inline engine::Ref<WinLevel> instance;
    int menuSceneName = 1;
    // The scene's loading screen; without one the panel loads the next scene directly.
    engine::Ref<LoadAnimControl> loadAnimControl;
    int nextLevel = 2;
    int levelToUnlock = 2;
    int maxLevel = 0;

    void NextLevel();
    void Menu();
    int GetUnlockLevel() const { return levelToUnlock; }

protected:
    void Awake() override {
        if (!instance) instance = this;
    }
};
