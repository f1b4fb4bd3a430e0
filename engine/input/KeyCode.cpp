// Key names, for recorded input and log lines.
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// Translates between key codes and their names through one table indexed by code, so the entries
// must stay in the enum's order.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",   "Escape", "Space",  "Return", "Backspace", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",    "Alpha5",  "Alpha6",    "Alpha7",    "Alpha8",
    "Alpha9", "A",      "B",      "C",      "D",         "E",       "F",         "G",         "H",
    "I",      "J",      "K",      "L",      "M",         "N",       "O",         "P",         "Q",
    "R",      "S",      "T",      "U",      "V",         "W",       "X",         "Y",         "Z"};

}  // namespace

bool IsKey(KeyCode key) {
    const int code = static_cast<int>(key);
    // Leaves out None (0) and Count, so a code that passes can index an array of kKeyCodeCount
    // entries.
    return code > 0 && code < kKeyCodeCount;
}

std::string_view KeyCodeName(KeyCode key) { return IsKey(key) ? kNames[static_cast<int>(key)] : kNames[0]; }

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1, so the text "None" gives nothing, not KeyCode::None.
    for (int code = 1; code < kKeyCodeCount; ++code) {
        if (kNames[code] == name) return static_cast<KeyCode>(code);
    }
    return std::nullopt;
}

}  // namespace engine
