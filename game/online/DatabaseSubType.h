// The fields of the cloud player record: the key of each field is the member's name.
#pragma once

#include <string_view>

enum class DatabaseSubType : int {
    GivenName = 0,
    Email = 1,
    PlayerRegisterDate = 2,
    PlayerLevel = 3,
    PlayerCurrentSkillPoint = 4,
    PlayerCurrentXP = 5,
    PlayerUnlockLevel = 6,
    PlayerUnlockLevelSurvival = 7,
    NickName = 8,
    MGTDamage = 9,
    MGTRange = 10,
    MGTRateOfFire = 11,
    LTDamage = 12,
    LTRange = 13,
    QGTDamage = 14,
    QGTRange = 15,
    QGTRateOfFire = 16,
    RTDamage = 17,
    RTRange = 18,
    RTRateOfFire = 19,
    STDamage = 20,
    STRange = 21,
    PlayerName = 22,
    HIGHEST_ROUND = 23,
    HIGHEST_ROUND_2 = 24,
    HIGHEST_ROUND_3 = 25,
    HIGHEST_ROUND_4 = 26,
    HIGHEST_ROUND_5 = 27,
};

// The field's key ("PlayerLevel", "HIGHEST_ROUND_2", ...); empty for a number outside 0 to 27.
std::string_view DatabaseSubTypeName(DatabaseSubType field);
