// World pointer hand-over (the physics ray through the camera comes with the colliders).
#include "engine/physics/WorldPointer.h"

namespace engine {

void WorldPointer::Press(int, const Vector2&) {}
void WorldPointer::Release(int, const Vector2&) {}

}  // namespace engine
