// The turrets' looks: a plinth that gains tiers as the turret is upgraded, and for each of the
// five types a head of its own outline (twin-barrelled gun, lens tube, four-barrelled gun, rocket
// pod, frost dome) that gains parts at every stage. The head mesh is drawn in the space of the
// object the turret turns to its target: pivot at the origin, muzzles towards +Z.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "game/combat/Turret.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content {

// The plinth and neck under every turret at a stage [0, 2].
std::shared_ptr<engine::Mesh> TurretBaseMesh(int stage);
std::vector<std::shared_ptr<engine::Material>> TurretBaseMaterials(int stage);

// The head of a turret type at a stage [0, 2].
std::shared_ptr<engine::Mesh> TurretHeadMesh(Turret::TurretType type, int stage);
// The head's paints: the type's body colour, gun metal, the type's accent and the stage's trim.
std::vector<std::shared_ptr<engine::Material>> TurretHeadMaterials(Turret::TurretType type, const engine::Color& body,
                                                                   int stage);

}  // namespace content
