// The music: the menu's tune (`MainMusic`) and the level's tune (`Level1`), short melodic loops
// made to repeat without a seam.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

std::vector<std::shared_ptr<const engine::AudioClip>> MakeTunes();

}  // namespace content
