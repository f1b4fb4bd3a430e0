// What happened in the running session, for its summary: zombies killed and combination effects
// started, by effect. Reset when a session starts.
#pragma once

#include <map>
#include <string>

struct SessionRecord {
    static inline int kills = 0;
    static inline std::map<std::string, int> combinations;

    static void Reset() {
        kills = 0;
        combinations.clear();
    }
};
