// The zombie templates: a normal walker and a big, slow, tough one.
#pragma once

#include "engine/core/Template.h"

namespace content {

const engine::Template& NormalZombie();
const engine::Template& BigZombie();

}  // namespace content
