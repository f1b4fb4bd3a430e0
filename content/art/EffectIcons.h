// Pictures of the combination card drawn by code: the four elements that combine (fire, ice,
// electricity, blue fire) and the six effects they make. Each is made once per engine and
// registered in its TextureLibrary under the name the card asks for.
#pragma once

namespace content {

inline constexpr const char* kFireIconName = "icon_fire";
inline constexpr const char* kIceIconName = "icon_ice";
inline constexpr const char* kElectricityIconName = "icon_electricity";
inline constexpr const char* kBlueFireIconName = "icon_bluefire";
inline constexpr const char* kAquaIconName = "icon_aqua";
inline constexpr const char* kLightningStormIconName = "icon_lightning_storm";
inline constexpr const char* kPlasmaIconName = "icon_plasma";
inline constexpr const char* kFrostFireIconName = "icon_frostfire";
inline constexpr const char* kEnergyIconName = "icon_energy";
inline constexpr const char* kAshIconName = "icon_ash";

// Registers the card's pictures with the running engine, if they are not there yet.
void RegisterEffectIcons();

}  // namespace content
