// One entry of the achievement table: a milestone and the game service's id of its achievement.
#pragma once

#include <string>

#include "game/online/ArchievementType.h"

struct ArchievementList {
    ArchievementType archievementType = ArchievementType::FirstZombie;
    std::string archievementCode;
};
