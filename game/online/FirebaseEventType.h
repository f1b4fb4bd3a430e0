// The analytics events the game sends: only the player's level-up.
#pragma once

#include <cstdint>

enum class FirebaseEventType : std::int32_t { LevelUp = 0 };
