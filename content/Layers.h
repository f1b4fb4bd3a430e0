// The game's physics layers: zombies, the Core, turrets, build nodes and the ground.
#pragma once

namespace content {

inline constexpr int kEnemyLayer = 8;
inline constexpr int kCoreLayer = 9;
inline constexpr int kTurretLayer = 10;
inline constexpr int kNodeLayer = 11;
inline constexpr int kGroundLayer = 12;

// Names the layers ("Enemy", "Core", "Turret", "Node", "Ground") so masks can be made by name.
void RegisterLayers();

}  // namespace content
