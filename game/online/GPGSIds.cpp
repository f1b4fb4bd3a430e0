// Reading the game service ids from the designer's file.
#include "game/online/GPGSIds.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// Fills the static id strings from a JSON object and finds them by name or by milestone number.
// One table ties each name to the address of its string, and loading, reporting, clearing and
// lookup all go through it. A load empties every string before it writes the ones the text gives.
// The achievement table is built from whatever strings are filled at that moment, so it has to be
// asked for after the load.
struct NamedId {
    std::string_view name;
    std::string* value;
};

// Milestone order first (the index is the milestone's value), then the leaderboard.
const std::array<NamedId, kArchievementTypeCount + 1>& Ids() {
    // A new milestone needs its row here, at the index of its value. With too few rows the array
    // still compiles, but its last entries hold null pointers, which the loops over the table
    // dereference.
    static const std::array<NamedId, kArchievementTypeCount + 1> ids{{
        {"achievement_kill_zombie", &GPGSIds::achievement_kill_zombie},
        {"achievement_complete_level_1", &GPGSIds::achievement_complete_level_1},
        {"achievement_complete_level_2", &GPGSIds::achievement_complete_level_2},
        {"achievement_complete_level_3", &GPGSIds::achievement_complete_level_3},
        {"achievement_complete_level_4", &GPGSIds::achievement_complete_level_4},
        {"achievement_complete_level_5", &GPGSIds::achievement_complete_level_5},
        {"achievement_complete_level_6", &GPGSIds::achievement_complete_level_6},
        {"achievement_complete_level_7", &GPGSIds::achievement_complete_level_7},
        {"achievement_complete_level_8", &GPGSIds::achievement_complete_level_8},
        {"achievement_complete_level_9", &GPGSIds::achievement_complete_level_9},
        {"achievement_complete_level_10", &GPGSIds::achievement_complete_level_10},
        {"achievement_complete_level_11", &GPGSIds::achievement_complete_level_11},
        {"achievement_complete_level_12", &GPGSIds::achievement_complete_level_12},
        {"achievement_complete_level_13", &GPGSIds::achievement_complete_level_13},
        {"achievement_complete_level_14", &GPGSIds::achievement_complete_level_14},
        {"achievement_complete_level_15", &GPGSIds::achievement_complete_level_15},
        {"achievement_complete_level_16", &GPGSIds::achievement_complete_level_16},
        {"achievement_complete_level_17", &GPGSIds::achievement_complete_level_17},
        {"achievement_complete_level_18", &GPGSIds::achievement_complete_level_18},
        {"achievement_complete_level_19", &GPGSIds::achievement_complete_level_19},
        {"achievement_complete_level_20", &GPGSIds::achievement_complete_level_20},
        {"achievement_complete_survival_level_1", &GPGSIds::achievement_complete_survival_level_1},
        {"achievement_complete_survival_level_2", &GPGSIds::achievement_complete_survival_level_2},
        {"achievement_complete_survival_level_3", &GPGSIds::achievement_complete_survival_level_3},
        {"achievement_upgrade_turret_passive_skil", &GPGSIds::achievement_upgrade_turret_passive_skil},
        {"leaderboard_high_score", &GPGSIds::leaderboard_high_score},
    }};
    return ids;
}

// The match is exact, including case. The pointer leads to the static string itself, so writing
// through it sets the id.
std::string* Find(std::string_view name) {
    for (const NamedId& id : Ids())
        if (id.name == name) return id.value;
    return nullptr;
}

// An id given as an empty text is reported too, since only emptiness is tested.
void ReportMissing(std::string_view sourceName) {
    for (const NamedId& id : Ids()) {
        if (id.value->empty())
            engine::Log::Warning("Game service ids '" + std::string(sourceName) + "' give no '" + std::string(id.name) +
                                 "'; it stays off");
    }
}

}  // namespace

bool GPGSIds::Load(std::string_view jsonText, std::string_view sourceName) {
    // Clearing comes before parsing, so a failed load leaves no ids from an earlier one.
    Clear();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(jsonText);
    } catch (const std::exception& error) {
        engine::Log::Error("Game service ids '" + std::string(sourceName) + "' cannot be read: " + error.what() +
                           "; achievements are off");
        return false;
    }
    // A text such as [1, 2] parses without an exception, so the shape needs its own test; items()
    // would otherwise give the indexes "0" and "1" as names.
    if (!document.is_object()) {
        engine::Log::Error("Game service ids '" + std::string(sourceName) +
                           "' are not an object of names to ids; achievements are off");
        return false;
    }
    for (const auto& [name, value] : document.items()) {
        std::string* target = Find(name);
        if (!target) {
            engine::Log::Warning("Game service ids '" + std::string(sourceName) + "': unknown name '" + name + "' ignored");
        } else if (!value.is_string()) {
            // A value such as 42 is skipped because get<std::string>() would throw here, outside
            // the try block. Its id stays empty, so ReportMissing names it as well.
            engine::Log::Warning("Game service ids '" + std::string(sourceName) + "': '" + name + "' is not a text");
        } else {
            *target = value.get<std::string>();
        }
    }
    ReportMissing(sourceName);
    return true;
}

void GPGSIds::Clear() {
    for (const NamedId& id : Ids()) id.value->clear();
}

const std::string& GPGSIds::IdOf(ArchievementType type) {
    // Static, so that the reference returned for an out-of-range type stays valid after the call.
    static const std::string kNone;
    const int value = static_cast<int>(type);
    // The leaderboard's row sits at index kArchievementTypeCount, so this upper bound also keeps
    // its id from being returned for a milestone.
    if (value < 0 || value >= kArchievementTypeCount) return kNone;
    return *Ids()[static_cast<std::size_t>(value)].value;
}

std::vector<ArchievementList> GPGSIds::AchievementTable() {
    std::vector<ArchievementList> table;
    for (int value = 0; value < kArchievementTypeCount; ++value) {
        const auto type = static_cast<ArchievementType>(value);
        if (!IdOf(type).empty()) table.push_back({type, IdOf(type)});
    }
    return table;
}
