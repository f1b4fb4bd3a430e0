// Pictures of the main menu drawn by code: each of the five turrets seen from above (the arsenal
// shows the one chosen) and the padlock over a level the player has not reached. Each is made
// once per engine and registered in its TextureLibrary under the names below.
#pragma once

#include <array>

namespace content {

// By turret id: machine gun, laser, quad gun, rocket, slow.
inline constexpr std::array<const char*, 5> kTurretPictureNames{
    "turret_picture_machine_gun", "turret_picture_laser", "turret_picture_quad", "turret_picture_rocket",
    "turret_picture_slow"};
// Drawn in greys, so that the image's colour tints it.
inline constexpr const char* kPadlockIconName = "icon_padlock";

// Registers the menu's pictures with the running engine, if they are not there yet.
void RegisterMenuIcons();

}  // namespace content
