// The leaderboard screen of the main menu: once the online services manager holds its snapshot,
// writes the best players of survival maps 1, 2 and 3 into the rows of three tables (rank, name
// and round). Rows without an entry keep what they showed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/online/DatabaseSubType.h"
#include "game/online/FirebaseUsers.h"

namespace engine {
class GameObject;
}

class FirebaseManager;

class LeaderBoardManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> leaderBoardContent;
    // Each row has a rank, a name and a round text in its first three children.
    std::vector<engine::Ref<engine::GameObject>> scores;
    std::vector<engine::Ref<engine::GameObject>> scores_Survival_2;
    std::vector<engine::Ref<engine::GameObject>> scores_Survival_3;
    engine::Ref<FirebaseManager> firebaseManager;
    // The manager's entries as they were when all three maps had been read. Kept as a copy so that
    // the rows never read through a manager that has gone meanwhile.
    std::vector<FirebaseUsers> LeaderboardList;
    int count = 0;
    int PlayerRank = 1;
    int _tempCount = 1;

    engine::Routine InitializeFirebase();
    void SetLeaderboardDataToLeaderboardList();

protected:
    void Start() override;

private:
    void FillTable(DatabaseSubType field, const std::vector<engine::Ref<engine::GameObject>>& rows);
};
