// Pictures of the HUD drawn by code: the zombie head beside the zombies-left counter. Each is made
// once per engine and registered in its TextureLibrary under the name the HUD asks for.
#pragma once

namespace content {

// The name the zombies-left counter's image asks for.
inline constexpr const char* kZombieIconName = "icon_zombie";

// Registers the HUD's pictures with the running engine, if they are not there yet.
void RegisterHudIcons();

}  // namespace content
