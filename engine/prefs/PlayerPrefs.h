// The progress store as the game code sees it: static calls on the store the executable handed
// over at start-up. Main thread only, like the store itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    // False when the change could not be saved (the store has logged why); it still reads back
    // for this run, and the store tries again to save it.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Makes `store` the current store (null drops the current one, as Reset does).
    static void Use(std::unique_ptr<PrefsStore> store);
    // The current store. If none was handed over, an in-memory one is started (and a warning
    // logged), so nothing the game saves is kept past this run.
    static PrefsStore& Store();
    // Drops the current store; for tests.
    static void Reset();
};

}  // namespace engine
