// Where the game's text font is found: DejaVu Sans from the system's fonts, or the file named by
// $CORE_DEFENSE_FONT. Both the interface and the 3D texts draw with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// The font file's path, or none (with a warning naming where it looked) when there is none.
std::optional<std::string> FindTextFont();
// The bytes of the font file, or none (with a warning) when it is missing or unreadable; the
// caller then draws with a fallback.
std::optional<std::vector<std::uint8_t>> LoadTextFont();

}  // namespace backend
