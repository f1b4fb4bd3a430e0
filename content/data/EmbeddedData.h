// The designer data files (content/data/*.json), built into the game.
#pragma once

#include <optional>
#include <string_view>

namespace content {

// The text of a data file by its name ("survival_map_01.json"), or nothing if there is none.
std::optional<std::string_view> EmbeddedData(std::string_view fileName);

}  // namespace content
