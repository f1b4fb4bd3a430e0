// Names and titles of the milestones.
#include "game/online/ArchievementType.h"

#include <array>
#include <string>

namespace {

// Translates milestones into names and titles, and names back into milestones, through two tables
// indexed by the enumerator's number. Both tables must keep the order of the enumeration: entry 7
// is "CompleteLevel7" here and "Win level 7" below. A swapped pair would still compile and
// mislabel two milestones.
constexpr std::array<std::string_view, kArchievementTypeCount> kNames{
    "FirstZombie",        "CompleteLevel1",         "CompleteLevel2",         "CompleteLevel3",
    "CompleteLevel4",     "CompleteLevel5",         "CompleteLevel6",         "CompleteLevel7",
    "CompleteLevel8",     "CompleteLevel9",         "CompleteLevel10",        "CompleteLevel11",
    "CompleteLevel12",    "CompleteLevel13",        "CompleteLevel14",        "CompleteLevel15",
    "CompleteLevel16",    "CompleteLevel17",        "CompleteLevel18",        "CompleteLevel19",
    "CompleteLevel20",    "CompleteSurvivalLevel1", "CompleteSurvivalLevel2", "CompleteSurvivalLevel3",
    "UpgradeTurretPassiveSkil"};

// A list that is too short also compiles: the array fills up with empty views, and the last
// milestones lose their titles.
constexpr std::array<std::string_view, kArchievementTypeCount> kTitles{
    "First zombie down", "Win level 1",  "Win level 2",  "Win level 3",  "Win level 4",
    "Win level 5",       "Win level 6",  "Win level 7",  "Win level 8",  "Win level 9",
    "Win level 10",      "Win level 11", "Win level 12", "Win level 13", "Win level 14",
    "Win level 15",      "Win level 16", "Win level 17", "Win level 18", "Win level 19",
    "Win level 20",      "Survive 20 rounds on map 1", "Survive 20 rounds on map 2",
    "Survive 20 rounds on map 3", "Buy a turret skill"};

// A cast can give the enumeration a number outside the tables, so it is tested before indexing: 0
// to 24 pass, -1 and 25 do not.
bool Known(ArchievementType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < kArchievementTypeCount;
}

}  // namespace

std::string_view ArchievementTypeName(ArchievementType type) {
    return Known(type) ? kNames[static_cast<std::size_t>(type)] : std::string_view{};
}

std::optional<ArchievementType> ArchievementTypeFromName(std::string_view name) {
    // The match is exact, including case; the index found is the enumerator's number.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ArchievementType>(i);
    return std::nullopt;
}

std::string_view ArchievementTypeTitle(ArchievementType type) {
    return Known(type) ? kTitles[static_cast<std::size_t>(type)] : std::string_view{};
}
