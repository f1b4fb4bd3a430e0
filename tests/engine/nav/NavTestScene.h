// Small road maps and an engine fixture for the navigation tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "tests/support/EngineFixture.h"

namespace navtest {

constexpr float kRoadWidth = 4.0f;

// A road turning a corner: (0,0,0) east to (30,0,0), then north to (30,0,30).
inline engine::NavMeshGeometry LRoad() {
    engine::NavMeshGeometry g;
    g.AddRectangle({15.0f, 0.0f, 0.0f}, 30.0f + kRoadWidth, kRoadWidth);
    g.AddRectangle({30.0f, 0.0f, 15.0f}, kRoadWidth, 30.0f + kRoadWidth);
    return g;
}

// Two ways from (0,0,0) to (40,0,0): the short road straight east, and a loop north through
// (0,0,20) and (40,0,20).
inline engine::NavMeshGeometry TwoRoutes() {
    engine::NavMeshGeometry g;
    g.AddRectangle({20.0f, 0.0f, 0.0f}, 40.0f + kRoadWidth, kRoadWidth);
    g.AddRectangle({0.0f, 0.0f, 10.0f}, kRoadWidth, 20.0f + kRoadWidth);
    g.AddRectangle({20.0f, 0.0f, 20.0f}, 40.0f + kRoadWidth, kRoadWidth);
    g.AddRectangle({40.0f, 0.0f, 10.0f}, kRoadWidth, 20.0f + kRoadWidth);
    return g;
}

// The smallest gap across the ground between the centres of two of `agents`, as a share of their
// two radii: below 1 they overlap.
inline float ClosestGapShare(const std::vector<engine::NavMeshAgent*>& agents) {
    float closest = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            const engine::Vector3 a = agents[i]->transform().position();
            const engine::Vector3 b = agents[j]->transform().position();
            const float gap = std::hypot(a.x - b.x, a.z - b.z);
            closest = std::min(closest, gap / (agents[i]->radius + agents[j]->radius));
        }
    return closest;
}

class NavTest : public testsupport::EngineTest {
protected:
    engine::NavMesh& nav() { return engine->Service<engine::NavMesh>(); }

    engine::NavMeshAgent* SpawnAgent(const char* name, const engine::Vector3& position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        return object->AddComponent<engine::NavMeshAgent>();
    }

    // Runs frames of 1/30 s until `done` holds or `maxFrames` have run; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

}  // namespace navtest
