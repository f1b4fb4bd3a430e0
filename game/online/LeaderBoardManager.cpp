// The leaderboard screen: waits for the cloud snapshot, reads the three maps' entries and fills
// the tables.
#include "game/online/LeaderBoardManager.h"

#include <cstddef>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/online/FirebaseManager.h"
#include "game/online/LeaderBoardData.h"

namespace {

constexpr float kFillDelaySeconds = 0.5f;

// Writes `value` into the text of the row's child `index`; a row built without it is left alone.
void SetRowText(engine::GameObject* row, std::size_t index, const std::string& value) {
    if (!row || index >= row->transform().childCount()) return;
    engine::Transform* child = row->transform().GetChild(index);
    if (!child) return;
    if (engine::Text* text = child->gameObject().GetComponent<engine::Text>()) text->text = value;
}

}  // namespace

void LeaderBoardManager::Start() {
    // Offline the tables keep what they were built with.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    firebaseManager = FirebaseManager::Instance;
    StartCoroutine(InitializeFirebase());
}

engine::Routine LeaderBoardManager::InitializeFirebase() {
    engine::Log::Info("Leaderboard Initialize Start");
    if (!firebaseManager) co_return;
    firebaseManager->leaderBoardList.clear();
    // Without a snapshot this waits for the rest of the scene. A manager that goes meanwhile
    // ends the wait; there is nothing to read then.
    co_await engine::WaitUntil([this] { return !firebaseManager || firebaseManager->isSnapShotReady; });
    if (!firebaseManager) co_return;
    for (DatabaseSubType field : {DatabaseSubType::HIGHEST_ROUND, DatabaseSubType::HIGHEST_ROUND_2, DatabaseSubType::HIGHEST_ROUND_3})
        LeaderBoardData::GetLeaderBoardData(*firebaseManager, field);
    LeaderboardList = firebaseManager->leaderBoardList;
    co_await engine::WaitForSeconds(kFillDelaySeconds);
    SetLeaderboardDataToLeaderboardList();
    engine::Log::Info("Leaderboard Initialize Complete");
}

void LeaderBoardManager::SetLeaderboardDataToLeaderboardList() {
    FillTable(DatabaseSubType::HIGHEST_ROUND, scores);
    FillTable(DatabaseSubType::HIGHEST_ROUND_2, scores_Survival_2);
    FillTable(DatabaseSubType::HIGHEST_ROUND_3, scores_Survival_3);
}

void LeaderBoardManager::FillTable(DatabaseSubType field, const std::vector<engine::Ref<engine::GameObject>>& rows) {
    count = 0;
    PlayerRank = 1;
    _tempCount = 1;
    for (const FirebaseUsers& entry : LeaderboardList) {
        // A round of 1 is what a new account starts with: that player has not played the map.
        if (entry.selectedLeaderBoard() != field || entry.UserPoint() < 2) continue;
        if (static_cast<std::size_t>(_tempCount) > rows.size()) break;
        engine::GameObject* row = rows[static_cast<std::size_t>(count)].Get();
        SetRowText(row, 0, std::to_string(PlayerRank));
        SetRowText(row, 1, entry.PlayerName());
        SetRowText(row, 2, std::to_string(entry.UserPoint()));
        ++count;
        ++PlayerRank;
        ++_tempCount;
    }
}
