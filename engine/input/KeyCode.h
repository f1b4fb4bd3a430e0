// The keyboard keys the game reads: Escape closes panels, Return confirms a text entry, the
// rest serve developer shortcuts and the scripted player.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint8_t {
    None,
    Escape, Space, Return, Backspace,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count  // not a key: the number of codes
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Whether the code names a real key (not None, not out of range).
bool IsKey(KeyCode key);
// The key's name as it is written in recorded input ("Escape", "Alpha5", "Q"); "None" otherwise.
std::string_view KeyCodeName(KeyCode key);
// The key with that name, or nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
