// The end panels' buttons (retry, menu) and the in-game speed and sound buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoadAnimControl;

class GameOver : public engine::Component {
public:
    int menuSceneName = 1;
    // The scene's loading screen; without one the panel loads the next scene directly.
    engine::Ref<::LoadAnimControl> LoadAnimControl;
    bool unlockSound = true;

    void Retry();
    void Menu();
    // The first press leaves sound playing, the second pauses every sound, and so on.
    void MuteSound();
    // Game speed 1.9 when getkey, else 1.0.
    void GameFast(bool getkey);

protected:
    void Start() override { unlockSound = true; }
};
