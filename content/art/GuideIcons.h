// Pictures of the intro flight's markers and the tutorial's pointer, drawn by code: an arrow that
// points down at the Core, a ring around the zombies' way in, a star for the bonus pad, a striped
// barrier for a road that closes, and a pointer for the tutorial. They are drawn in white and greys
// on a clear background so that each image's colour tints them, and registered once per engine in
// its TextureLibrary under the names below.
#pragma once

namespace content {

inline constexpr const char* kCoreArrowIconName = "guide_core_arrow";
inline constexpr const char* kSpawnRingIconName = "guide_spawn_ring";
inline constexpr const char* kBonusStarIconName = "guide_bonus_star";
inline constexpr const char* kBarrierIconName = "guide_barrier";
inline constexpr const char* kPointerIconName = "guide_pointer";

// Registers the pictures with the running engine, if they are not there yet.
void RegisterGuideIcons();

}  // namespace content
