// The music: the menu's tune (`MainMusic`) and the level's tune (`Level1`), short melodic loops
// made to repeat without a seam.
#pragma once

#include <vector>

#include "content/audio/SoundRecipe.h"

namespace content {

std::vector<SoundRecipe> TuneRecipes();

}  // namespace content
