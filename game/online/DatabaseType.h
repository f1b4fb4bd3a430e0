// The top-level nodes of the cloud player record: the key of each node is the member's name.
#pragma once

#include <string_view>

enum class DatabaseType : int {
    Users = 0,
    UsersUpgrade = 1,
    LeaderBoard = 2,
    LeaderBoard_Survival_2 = 3,
    LeaderBoard_Survival_3 = 4,
    TEST_PARENT = 5,
};

// The node's key ("Users", "LeaderBoard", ...); empty for a number outside the list.
std::string_view DatabaseTypeName(DatabaseType type);
