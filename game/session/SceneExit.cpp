// Leaving a game scene.
#include "game/session/SceneExit.h"

#include "engine/core/Scene.h"
#include "game/shell/LoadAnimControl.h"

namespace session {

// Hands the exit to the loading screen, or loads the scene directly when `screen` is null, as the
// one-argument form always does.
void LeaveTo(LoadAnimControl* screen, int buildIndex) {
    if (screen) {
        screen->LoadTo(buildIndex);
        return;
    }
    engine::SceneManager::LoadScene(buildIndex);
}

void LeaveTo(int buildIndex) { LeaveTo(nullptr, buildIndex); }

}  // namespace session
