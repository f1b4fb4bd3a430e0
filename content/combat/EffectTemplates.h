// The area effects that element combinations leave on the road (Aqua Bomb, Lightning Storm,
// Plasma, Ash, Frost Fire, Energy Bomb) and the lightning that strikes a zombie caught in a storm.
#pragma once

#include "engine/core/Template.h"
#include "game/combat/EffectDamage.h"

namespace content {

// The area effect of one combination: its damage component and a cloud of particles in its colour.
const engine::Template& AreaEffectTemplate(EffectDamage::Elements effect);
// The bolt over a zombie under a lightning storm.
const engine::Template& LightningVisual();

}  // namespace content
