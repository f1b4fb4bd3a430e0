// The road-block wall template.
#include "content/map/RoadBlockWall.h"

#include "content/art/ArtLibrary.h"
#include "content/art/WallModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"

namespace content {

const engine::Template& RoadBlockWall() {
    static const engine::Template wall("RoadBlockWall", [](engine::GameObject& root) {
        const engine::Vector3 size{kWallWidth, kWallHeight, kWallDepth};
        const engine::Vector3 centre{0.0f, kWallHeight * 0.5f, 0.0f};
        auto* body = root.AddComponent<engine::BoxCollider>();
        body->size = size;
        body->center = centre;
        auto* block = root.AddComponent<engine::NavMeshObstacle>();
        block->size = size;
        block->center = centre;
        block->carving = true;
        AddModelPart(root.transform(), "Barrier", engine::vec3::zero, WallMesh(), WallMaterials());
    });
    return wall;
}

}  // namespace content
