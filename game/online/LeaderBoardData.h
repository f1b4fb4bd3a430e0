// Reads one survival map's entries out of the public LeaderBoard node of the manager's snapshot
// into the manager's shared leaderboard list, and keeps that list ordered from the best round down.
#pragma once

#include "game/online/DatabaseSubType.h"

class FirebaseManager;

class LeaderBoardData {
public:
    // Adds every player who has both a name and a value for `selectedLeaderBoard` to the
    // manager's `leaderBoardList`, then orders the whole list from the highest round down.
    // Without a network nothing happens; without a snapshot the list is only ordered again.
    static void GetLeaderBoardData(FirebaseManager& manager, DatabaseSubType selectedLeaderBoard);
};
