// The zombie templates: a normal walker and a big, slow, tough one.
#pragma once

#include <string_view>

#include "engine/core/Template.h"

namespace content {

const engine::Template& NormalZombie();
const engine::Template& BigZombie();

// The zombie template that data files call `name` ("NormalZombie", "BigZombie"), or none.
const engine::Template* ZombieTemplateNamed(std::string_view name);

}  // namespace content
