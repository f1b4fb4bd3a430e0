// The leaderboard read of the online services manager.
#include "game/online/LeaderBoardData.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/online/DatabaseType.h"
#include "game/online/FirebaseManager.h"
#include "game/online/MyComparer.h"
#include "game/online/RecordText.h"
#include "services/database/DatabaseKey.h"

void LeaderBoardData::GetLeaderBoardData(FirebaseManager& manager, DatabaseSubType selectedLeaderBoard) {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("No Connection");
        return;
    }
    const std::string field(DatabaseSubTypeName(selectedLeaderBoard));
    const std::string nameField(DatabaseSubTypeName(DatabaseSubType::PlayerName));
    if (manager.snapshot) {
        const services::DataSnapshot board = manager.snapshot->Child(DatabaseTypeName(DatabaseType::LeaderBoard));
        for (const services::DataSnapshot& player : board.children()) {
            if (!player.HasChild(field) || !player.HasChild(nameField)) continue;
            // A name that is broken text cannot be shown: listed like a record without a name.
            const std::string name = player.Child(nameField).ValueAsText();
            if (!services::IsValidUtf8(name)) continue;
            // A round that is not a plain whole number (text, a fraction, out of range) counts as 0.
            const int points = RecordText::ParseInt(player.Child(field).ValueAsText()).value_or(0);
            manager.leaderBoardList.emplace_back(name, points, selectedLeaderBoard);
        }
    }
    // Lowest first, then turned round. Equal rounds may come in any order.
    std::sort(manager.leaderBoardList.begin(), manager.leaderBoardList.end(), MyComparer{});
    std::reverse(manager.leaderBoardList.begin(), manager.leaderBoardList.end());
}
