// The turrets' sounds: each gun's shot, the laser's hum (a loop), the rocket's launch and its
// explosion, and the slow turret's pulse.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

std::vector<std::shared_ptr<const engine::AudioClip>> MakeWeaponSounds();

}  // namespace content
