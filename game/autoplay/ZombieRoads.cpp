// The zombies' current paths and the distance of a place to them.
#include "game/autoplay/ZombieRoads.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "game/combat/ShelterController.h"
#include "game/session/GameManager.h"

namespace {

engine::Vector2 Ground(const engine::Vector3& point) { return {point.x, point.z}; }

float DistanceToSegment(engine::Vector2 point, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 along = b - a;
    const float length2 = glm::dot(along, along);
    // The clamp keeps the nearest point on the segment. For a = (0,0), b = (10,0) and point
    // (13,4), t is 130/100, cut to 1, and the distance is 5 from b. A segment of zero length would
    // divide by zero, so it uses t = 0 and measures to a.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(point - a, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, a + along * t);
}

bool SameCorners(const engine::NavMeshPath& a, const engine::NavMeshPath& b) {
    return a.status == b.status && a.corners == b.corners;
}

}  // namespace

bool ZombieRoads::FindPaths(std::vector<engine::NavMeshPath>& into) {
    engine::Engine* running = engine::Engine::TryCurrent();
    engine::NavMesh* mesh = running ? running->FindService<engine::NavMesh>() : nullptr;
    Core::GameManager* manager = Core::GameManager::Instance.Get();
    ShelterController* core = ShelterController::instance.Get();
    if (!mesh || !mesh->hasMesh() || !manager || !core) return false;
    std::size_t count = 0;
    for (const engine::Ref<engine::Transform>& spawn : manager->spawnPoint) {
        if (!spawn) continue;
        // Entries left from an earlier look are reused. An Invalid result does not advance count,
        // so the next spawn point overwrites that entry and the final resize drops any leftovers.
        if (into.size() <= count) into.emplace_back();
        const auto status = mesh->CalculatePath(spawn->position(), core->GetPosition(), into[count]);
        if (status != engine::NavMeshPathStatus::Invalid) ++count;
    }
    into.resize(count);
    return count > 0;
}

bool ZombieRoads::Refresh() {
    // A failed look empties found_, so roads known before count as changed and are swapped away;
    // Refresh still returns false because nothing is known then.
    if (!FindPaths(found_)) found_.clear();
    // The sizes must be compared first, because this form of std::equal would read past the end of
    // a shorter paths_.
    const bool changed = found_.size() != paths_.size() ||
                         !std::equal(found_.begin(), found_.end(), paths_.begin(), SameCorners);
    if (changed) std::swap(found_, paths_);
    return changed && known();
}

float ZombieRoads::DistanceTo(const engine::Vector3& point) const {
    if (!known()) return 0.0f;
    float nearest = std::numeric_limits<float>::infinity();
    for (const engine::NavMeshPath& path : paths_) {
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(Ground(point), Ground(path.corners[i - 1]),
                                                          Ground(path.corners[i])));
        // A path with a single corner has no segment, so the loop above skips it.
        if (path.corners.size() == 1) nearest = std::min(nearest, glm::distance(Ground(point), Ground(path.corners[0])));
    }
    return nearest;
}
