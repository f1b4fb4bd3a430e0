// How one game sound is made: its name and the code that synthesises it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace content {

struct SoundRecipe {
    std::string name;  // the made clip carries the same name
    std::function<std::shared_ptr<const engine::AudioClip>()> make;
};

}  // namespace content
