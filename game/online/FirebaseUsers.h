// One entry of the survival leaderboard: the name shown, the round reached and which map's field
// it was read from.
#pragma once

#include <string>
#include <utility>

#include "game/online/DatabaseSubType.h"

class FirebaseUsers {
public:
    FirebaseUsers(std::string name, int userPoint) : _userName(std::move(name)), _userPoint(userPoint) {}
    FirebaseUsers(std::string name, int userPoint, DatabaseSubType selectedLeaderboard)
        : _userName(std::move(name)), _userPoint(userPoint), _selectedDatabaseSub(selectedLeaderboard) {}

    const std::string& PlayerName() const { return _userName; }
    void SetPlayerName(std::string name) { _userName = std::move(name); }
    int UserPoint() const { return _userPoint; }
    void SetUserPoint(int points) { _userPoint = points; }
    DatabaseSubType selectedLeaderBoard() const { return _selectedDatabaseSub; }
    void SetSelectedLeaderBoard(DatabaseSubType field) { _selectedDatabaseSub = field; }

private:
    std::string _userName;
    int _userPoint = 0;
    DatabaseSubType _selectedDatabaseSub = static_cast<DatabaseSubType>(0);
};
