// The arsenal panel's closing.
#include "game/progression/LevelSelectArsenalController.h"

void LevelSelectArsenalController::OnDisable() {
    // The whole player record is pushed to the cloud here once the game has online services;
    // without them the skills stay in the progress store alone.
}
