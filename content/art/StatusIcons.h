// The element statuses shown over a zombie, told apart by shape as well as colour so a player
// who cannot tell the colours apart can still read them: a flame for fire, a six-armed snowflake
// for ice, a zigzag bolt for electricity and a crown of three flames for blue fire.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Mesh;
}

namespace content {

enum class StatusIcon { Fire, Ice, Electricity, BlueFire };
inline constexpr int kStatusIconCount = 4;

// "Fire", "Ice", "Electricity", "BlueFire".
std::string StatusIconName(StatusIcon icon);
// The icon's mesh, about 0.25 wide: two flat copies of its outline crossed about the vertical;
// registered as "Status" + its name.
std::shared_ptr<engine::Mesh> StatusIconMesh(StatusIcon icon);

}  // namespace content
