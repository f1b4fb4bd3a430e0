// The eased camera move: a critically damped spring towards a target, without a speed limit.
// Every smoothed camera move of the game (the height easing, the intro glides) goes through it.
#pragma once

#include "engine/math/Vector.h"

namespace camera {

// One step of deltaTime seconds from current towards target; smoothTime [Limits: > 0] is about
// the seconds the move takes; velocity (world units per second) carries over between steps. A
// step that would pass the target stops on it and clears the velocity.
engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target, engine::Vector3& velocity,
                           float smoothTime, float deltaTime);

}  // namespace camera
