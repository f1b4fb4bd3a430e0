// The game's signals: the Core being hit, a wave starting and a wave finished, a purchase, a
// purchase refused at a pad, and a button's click.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

std::vector<std::shared_ptr<const engine::AudioClip>> MakeGameCues();

}  // namespace content
