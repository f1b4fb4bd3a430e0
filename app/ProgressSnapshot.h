// The player's progress as a recording keeps it: the store's keys that the game reads (player
// level and experience, skill points and skills, unlocks, best round, options), each with its
// value, as JSON. A replay starts from this progress in a store of its own that lives only as
// long as the replay, so playing someone's recording never touches the player's own progress.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

// {"CoreXP": 3, "AudioLevel": 0.5, ...}: the keys present in the current store.
nlohmann::json TakeProgressSnapshot();
// Makes a fresh in-memory store holding `snapshot` the current one. A key of the wrong type, or
// one the game does not keep, is skipped.
void UseProgressSnapshot(const nlohmann::json& snapshot);

}  // namespace app
