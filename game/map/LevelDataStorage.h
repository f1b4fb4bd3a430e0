// The holder of the campaign level the player selected. It lives from the first scene that has it
// to the end of the run, so the level chosen in the menu reaches the game scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelDataStorage : public engine::Component {
public:
    // The registered holder; a later one (a menu scene loaded again) stays unregistered and the
    // registered one keeps the selection.
    static inline engine::Ref<LevelDataStorage> Instance;
    int SelectedLevel = 1;

    void SetLevel(int level) { SelectedLevel = level; }
    int GetLevel() const { return SelectedLevel; }

protected:
    void Awake() override;
};
