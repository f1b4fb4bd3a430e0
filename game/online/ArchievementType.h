// The milestones of play that unlock an achievement on the game service: the first zombie, each
// campaign level won, a long run on the first three survival maps, and a skill bought.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class ArchievementType : std::int32_t {
    FirstZombie = 0,
    CompleteLevel1, CompleteLevel2, CompleteLevel3, CompleteLevel4, CompleteLevel5,
    CompleteLevel6, CompleteLevel7, CompleteLevel8, CompleteLevel9, CompleteLevel10,
    CompleteLevel11, CompleteLevel12, CompleteLevel13, CompleteLevel14, CompleteLevel15,
    CompleteLevel16, CompleteLevel17, CompleteLevel18, CompleteLevel19, CompleteLevel20,
    CompleteSurvivalLevel1 = 21,
    CompleteSurvivalLevel2 = 22,
    CompleteSurvivalLevel3 = 23,
    UpgradeTurretPassiveSkil = 24,
};

// How many milestones there are (FirstZombie to UpgradeTurretPassiveSkil).
inline constexpr int kArchievementTypeCount = 25;

// The member's name ("CompleteLevel7"); empty for a value outside the enumeration.
std::string_view ArchievementTypeName(ArchievementType type);
// The member named `name`, or none.
std::optional<ArchievementType> ArchievementTypeFromName(std::string_view name);
// What the player did to earn it, for the achievements screen ("Win level 7").
std::string_view ArchievementTypeTitle(ArchievementType type);
