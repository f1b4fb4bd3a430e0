// The game service project's ids of the game's achievements and of its high-score leaderboard.
// They are configuration: the designer's data file (achievements.json) sets them at start; an id
// that the file does not give stays empty, and its achievement is left out of the table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/online/ArchievementList.h"

class GPGSIds {
public:
    static inline std::string achievement_complete_level_1;
    static inline std::string achievement_complete_level_2;
    static inline std::string achievement_complete_level_3;
    static inline std::string achievement_complete_level_4;
    static inline std::string achievement_complete_level_5;
    static inline std::string achievement_complete_level_6;
    static inline std::string achievement_complete_level_7;
    static inline std::string achievement_complete_level_8;
    static inline std::string achievement_complete_level_9;
    static inline std::string achievement_complete_level_10;
    static inline std::string achievement_complete_level_11;
    static inline std::string achievement_complete_level_12;
    static inline std::string achievement_complete_level_13;
    static inline std::string achievement_complete_level_14;
    static inline std::string achievement_complete_level_15;
    static inline std::string achievement_complete_level_16;
    static inline std::string achievement_complete_level_17;
    static inline std::string achievement_complete_level_18;
    static inline std::string achievement_complete_level_19;
    static inline std::string achievement_complete_level_20;
    static inline std::string achievement_complete_survival_level_1;
    static inline std::string achievement_complete_survival_level_2;
    static inline std::string achievement_complete_survival_level_3;
    static inline std::string achievement_kill_zombie;
    static inline std::string achievement_upgrade_turret_passive_skil;
    static inline std::string leaderboard_high_score;

    // Sets every id from the text of an ids file (an object of constant name to id); sourceName
    // names the file in the log. A damaged file is reported, every id is left empty, and false is
    // returned; an unknown name or a missing id is reported and the rest are kept.
    static bool Load(std::string_view jsonText, std::string_view sourceName);
    // Every id empty again.
    static void Clear();

    // The id of the achievement a milestone unlocks (empty when it is not configured).
    static const std::string& IdOf(ArchievementType type);
    // The achievement table the ids give: one entry per configured milestone, in milestone order.
    static std::vector<ArchievementList> AchievementTable();
};
