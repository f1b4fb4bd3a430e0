// Reading the developer key once a frame.
#include "game/online/SignInTestKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

// Polls the key once per frame in an endless routine and flips the panel's active state on the
// frame the key goes down.
engine::Routine SignInTestKey::WatchKey() {
    for (;;) {
        if (engine::Input::GetKeyDown(engine::KeyCode::I)) {
            if (engine::GameObject* shown = panel.Get()) shown->SetActive(!shown->activeSelf());
        }
        co_await engine::NextFrame();
    }
}
