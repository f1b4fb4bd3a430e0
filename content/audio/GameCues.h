// The game's signals: the Core being hit, a wave starting and a wave finished, a purchase, a
// purchase refused at a pad, and a button's click.
#pragma once

#include <vector>

#include "content/audio/SoundRecipe.h"

namespace content {

std::vector<SoundRecipe> GameCueRecipes();

}  // namespace content
