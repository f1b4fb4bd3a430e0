// The game scene's money pop and XP flyer: the box under the money counter that shows what was
// just earned or spent, and the sparks that fly from a killed zombie to the XP bar.
#pragma once

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The money pop ("AnimateMoney"), top left under the money counter: a background, the total's
// text and an animator whose "isAnimate" and "isClose" grow the box in and shrink it away.
void PlaceMoneyPop(engine::GameObject& hudCanvas);
// The registered XP flyer with its effect templates and pool parent; its XP effects fly to
// `xpBarTarget` (may be null: the sparks then stay where they start).
void PlaceXPFlyer(engine::GameObject& hudCanvas, engine::Transform* xpBarTarget);

// One XP effect: a burst of blue sparks with a ParticleToTarget mover.
const engine::Template& XPEffectTemplate();
// One money effect: a burst of gold sparks with a ParticleToTarget mover.
const engine::Template& MoneyEffectTemplate();

}  // namespace content
