// The turrets' sounds: each gun's shot, the laser's hum (a loop), the rocket's launch and its
// explosion, and the slow turret's pulse.
#pragma once

#include <vector>

#include "content/audio/SoundRecipe.h"

namespace content {

std::vector<SoundRecipe> WeaponSoundRecipes();

}  // namespace content
