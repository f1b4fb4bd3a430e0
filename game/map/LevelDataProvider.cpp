// Loading the selected campaign level.
#include "game/map/LevelDataProvider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/hud/Notification.h"
#include "game/map/LevelDataStorage.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/session/SceneExit.h"
#include "game/session/WinLevel.h"
#include "game/shell/LoadAnimControl.h"

namespace {
constexpr int kMenuScene = 1;
// The catalogue waits less than the camera (1 s) before it looks for the map's markers, so the
// map is there when the camera looks.
constexpr float kLoadDelaySeconds = 0.5f;
constexpr float kLevelNameSeconds = 3.0f;
// The victory panel's next level plays the campaign scene again.
constexpr int kOperationScene = 2;
}  // namespace

void LevelDataProvider::Awake() {
    // The first catalogue to wake keeps Instance; a duplicate returns before it can overwrite the
    // reference.
    if (Instance) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void LevelDataProvider::Start() {
    // Keeps a duplicate that still reaches Start after its Destroy call from loading the level a
    // second time.
    if (Instance.Get() != this) return;
    getMaxLevel = 1;
    StartCoroutine(StartInitialize());
}

engine::Routine LevelDataProvider::StartInitialize() {
    // The wait is over before the selection holder is looked up, so a holder registered during
    // this half second still counts.
    co_await engine::WaitForSeconds(kLoadDelaySeconds);
    if (!LevelDataStorage::Instance) {
        co_await engine::NextFrame();
        co_return;
    }
    CreateLevel();
}

void LevelDataProvider::CreateLevel() {
    // Without a holder the selection is the holder's default, level 1.
    getLevel = LevelDataStorage::Instance ? LevelDataStorage::Instance->SelectedLevel : 1;
    // This search must come before HandToVictoryPanel, because it also brings getMaxLevel up to
    // date.
    const LevelData* level = FindSelectedLevel();
    if (!level) {
        engine::Log::Error("LevelData is empty.");
        session::LeaveTo(loadAnimControl.Get(), kMenuScene);
        // Leaves before anything is handed on: the session, the money, the camera and the victory
        // panel keep their values.
        return;
    }
    // PlaceMap reports nothing back. When it fails it has already asked for the menu, and the
    // steps below still run.
    PlaceMap(*level);
    HandToSession(*level);
    if (handToCamera) handToCamera(*level);
    PlayerStats::Money = static_cast<float>(level->startMoney);
    if (Notification::instance) Notification::instance->ShowNotification(level->LevelName, kLevelNameSeconds);
    HandToVictoryPanel();
}

const LevelData* LevelDataProvider::FindSelectedLevel() {
    const LevelData* selected = nullptr;
    for (const LevelData& level : levelDatas) {
        // The loop has no early exit, since the maximum needs every entry. With ids 3, 7, 5 and
        // level 3 selected, it returns the entry for 3 and leaves getMaxLevel at 7.
        if (level.LevelID > getMaxLevel) getMaxLevel = level.LevelID;
        if (level.LevelID == getLevel) selected = &level;
    }
    // Points into levelDatas, so the result is valid only while that vector is not changed.
    return selected;
}

void LevelDataProvider::PlaceMap(const LevelData& level) {
    const engine::GameObject* map =
        level.LevelPrefab ? engine::Instantiate(*level.LevelPrefab, engine::vec3::zero, engine::kIdentityRotation)
                          : nullptr;
    if (map) return;
    engine::Log::Error("Level prefab not be Instantiate");
    session::LeaveTo(loadAnimControl.Get(), kMenuScene);
}

void LevelDataProvider::HandToSession(const LevelData& level) {
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    if (!manager) {
        engine::Log::Warning("No session manager in the scene; level " + std::to_string(level.LevelID) +
                             " has no waves or turret slots.");
        return;
    }
    manager->currentMapID = level.LevelID;
    manager->waves = level.waves;
    manager->turretLimit = level.turretLimit;
    // Called after the three assignments above, so the counters can be drawn from this level's
    // values.
    manager->ShowLevelCounters();
}

void LevelDataProvider::HandToVictoryPanel() {
    if (!winLevel) return;
    winLevel->nextLevel = kOperationScene;
    // On the last level this is one above maxLevel: in a catalogue of levels 1 to 10, loading
    // level 10 gives levelToUnlock 11 and maxLevel 10.
    winLevel->levelToUnlock = getLevel + 1;
    winLevel->maxLevel = getMaxLevel;
}
