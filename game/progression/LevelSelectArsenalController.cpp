// The arsenal panel's closing.
#include "game/progression/LevelSelectArsenalController.h"

#include "game/online/FirebaseManager.h"

void LevelSelectArsenalController::OnDisable() {
    // The skills just bought go to the cloud record with the rest of the player's progress.
    if (FirebaseManager* online = FirebaseManager::Instance.Get()) online->SetPlayerPrefsToCloud();
}
