// Victory panel buttons.
#include "game/session/WinLevel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/map/LevelDataStorage.h"
#include "game/online/FirebaseManager.h"
#include "game/session/SceneExit.h"
#include "game/shell/LoadAnimControl.h"

namespace {
// Saves the campaign unlock and picks the scene that follows a victory. NextLevel stores the
// unlock first, then advances the selection and leaves for the operation scene, or for the end
// scene past maxLevel. Menu leaves without saving.
constexpr int kOperationScene = 2;
constexpr int kCampaignEndScene = 3;
}  // namespace

void WinLevel::NextLevel() {
    const int reached = engine::PlayerPrefs::GetInt("levelReached", 0);
    engine::Log::Info("Mevcut Level Reach : " + std::to_string(reached) + " Level to unlock : " +
                      std::to_string(levelToUnlock));
    // The stored level only rises: with 7 stored, winning a level that unlocks 3 writes nothing,
    // locally or online.
    if (reached < levelToUnlock) {
        engine::PlayerPrefs::SetInt("levelReached", levelToUnlock);
        if (FirebaseManager* online = FirebaseManager::Instance.Get())
            online->SetDataToDataBase(DatabaseType::Users, DatabaseSubType::PlayerUnlockLevel,
                                      std::to_string(engine::PlayerPrefs::GetInt("levelReached", 1)));
    }
    LevelDataStorage* selection = LevelDataStorage::Instance.Get();
    if (!selection) {
        // Without the level selection there is no level to move on; the level to unlock is the
        // one after the level just won.
        session::LeaveTo(loadAnimControl.Get(), levelToUnlock <= maxLevel ? kOperationScene : kCampaignEndScene);
        return;
    }
    // With maxLevel 10, winning level 9 goes on to 10; winning 10 leads to the end scene and the
    // selection stays at 10.
    if (selection->SelectedLevel + 1 > maxLevel) {
        session::LeaveTo(loadAnimControl.Get(), kCampaignEndScene);
        return;
    }
    // Must precede the exit: the loading screen compares this value with the level in play to tell
    // a retry from a new level.
    selection->SelectedLevel += 1;
    session::LeaveTo(loadAnimControl.Get(), kOperationScene);
}

void WinLevel::Menu() { session::LeaveTo(loadAnimControl.Get(), menuSceneName); }
