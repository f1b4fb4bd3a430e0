// The session's part of the summary.
#include "content/session/SessionSummary.h"

#include "game/autoplay/AutoPlayer.h"
#include "game/combat/ShelterController.h"
#include "game/map/LevelDataProvider.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/session/SessionRecord.h"

namespace content {

// Copies the session's state into the JSON summary and tells a headless run when to stop. The
// values come from the live manager, core, auto player and level catalogue and from static
// counters, so the summary is a snapshot of the moment of the call. Without a manager nothing is
// written, and the keys taken from the other objects appear only while those objects exist.
void AddSessionSummary(nlohmann::json& summary) {
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    if (!manager) return;
    const bool survival = manager->gameType == Core::GameType::Survival;
    summary["game_type"] = survival ? "Survival" : "Operation";
    const char* result = "running";
    if (Core::GameManager::GameIsOver) result = !manager->isGameOver ? "defeat" : (!manager->isGameWin ? "victory" : "running");
    summary["result"] = result;
    summary["wave"] = manager->currentWave;
    // Level and wave count belong to Operation only, so a reader must not expect these keys in a
    // Survival summary.
    if (!survival) {
        if (LevelDataProvider* catalogue = LevelDataProvider::Instance.Get()) {
            summary["level"] = catalogue->getLevel;
            summary["waves"] = manager->waves.size();
        }
    }
    if (ShelterController* core = ShelterController::instance.Get()) summary["core_health"] = core->currentHealth;
    summary["money"] = PlayerStats::Money;
    summary["enemies_alive"] = Core::GameManager::EnemiesAlive;
    summary["player_level"] = manager->currentPlayerLevel;
    summary["player_xp"] = manager->currentPlayerXP;
    summary["kills"] = SessionRecord::kills;
    summary["combinations"] = SessionRecord::combinations;
    // Without an auto player these keys stay absent instead of reading zero.
    if (AutoPlayer* player = AutoPlayer::instance.Get()) {
        summary["built"] = player->built;
        summary["upgrades"] = player->upgrades;
        summary["slots_bought"] = player->slotsBought;
        summary["effect_levels"] = player->effectLevels;
        summary["money_spent"] = player->moneySpent;
    }
}

// The flag is static, so the manager is tested first: a flag still set in a scene without a
// manager does not count as an ended session.
bool SessionEnded() { return Core::GameManager::Instance && Core::GameManager::GameIsOver; }

}  // namespace content
