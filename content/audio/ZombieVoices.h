// The zombies' voices: for the normal and the big zombie, two death cries and two walking groans
// each, in the order the zombie template lists them (deaths first). Each keeps the length a
// zombie's voice has always had: a zombie groans only while it is not already making a sound, so
// the lengths are part of how often it groans, and of how a seeded game plays out.
#pragma once

#include <vector>

#include "content/audio/SoundRecipe.h"

namespace content {

std::vector<SoundRecipe> ZombieVoiceRecipes();

}  // namespace content
