// The keys of the cloud record's nodes and fields.
#include <array>

#include "game/online/DatabaseSubType.h"
#include "game/online/DatabaseType.h"

namespace {

// Gives each node and field of the cloud record its text key by using the enumerator's number as
// an index. The entries must stay in enumeration order, since a misplaced one would send values to
// another field's key.
constexpr std::array<std::string_view, 6> kTypeNames = {
    "Users", "UsersUpgrade", "LeaderBoard", "LeaderBoard_Survival_2", "LeaderBoard_Survival_3", "TEST_PARENT"};

// Entry 3 is "PlayerLevel" and entry 27, the last, is "HIGHEST_ROUND_5".
constexpr std::array<std::string_view, 28> kSubTypeNames = {
    "GivenName",       "Email",           "PlayerRegisterDate", "PlayerLevel",     "PlayerCurrentSkillPoint",
    "PlayerCurrentXP", "PlayerUnlockLevel", "PlayerUnlockLevelSurvival", "NickName", "MGTDamage",
    "MGTRange",        "MGTRateOfFire",   "LTDamage",           "LTRange",         "QGTDamage",
    "QGTRange",        "QGTRateOfFire",   "RTDamage",           "RTRange",         "RTRateOfFire",
    "STDamage",        "STRange",         "PlayerName",         "HIGHEST_ROUND",   "HIGHEST_ROUND_2",
    "HIGHEST_ROUND_3", "HIGHEST_ROUND_4", "HIGHEST_ROUND_5"};

template <class Names>
std::string_view NameAt(const Names& names, int index) {
    // The negative test comes before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view DatabaseTypeName(DatabaseType type) { return NameAt(kTypeNames, static_cast<int>(type)); }

std::string_view DatabaseSubTypeName(DatabaseSubType field) { return NameAt(kSubTypeNames, static_cast<int>(field)); }
