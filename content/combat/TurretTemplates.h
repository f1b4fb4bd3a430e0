// The turret templates: machine gun, laser, quad gun, rocket and slow turret, each in three
// stages ("Stage_1", "Stage_2", "Max"), with their projectiles, muzzle flash and rocket blast.
#pragma once

#include "engine/core/Template.h"
#include "game/combat/Turret.h"

namespace content {

inline constexpr int kTurretStages = 3;

// The turret of `type` at `stage` [Limits: 0 <= stage < kTurretStages; a stage outside is
// reported and the nearest stage is given]. An unknown type is reported and gives the machine gun.
const engine::Template& TurretTemplate(Turret::TurretType type, int stage);
// The projectile that the turret of `type` at `stage` fires (same limits). Lasers and slow
// turrets fire none; asking for theirs is reported and gives the machine gun's.
const engine::Template& ProjectileTemplate(Turret::TurretType type, int stage);
const engine::Template& MuzzleFlash();
// The rocket's blast, shown where it bursts.
const engine::Template& RocketExplosion();

}  // namespace content
