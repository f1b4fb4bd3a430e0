// Navigation on a real-sized road map: a generated network over about 200 x 200 world units
// (a grid of 4-unit roads, two diagonals and a winding road), with zombies spawned at the road
// ends walking to a Core in the middle. Measures one crowd update (one frame's update of the
// navigation service at 30 fps) for 200 and 1,000 agents, a cross-map path query and the mesh
// build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::Vector3;

constexpr float kRoad = 4.0f;
constexpr float kHalfMap = 100.0f;
constexpr float kGridStep = 40.0f;
const Vector3 kCore{0.0f, 0.0f, 0.0f};
constexpr float kFrame = 1.0f / 30.0f;

// A straight road piece from a to b.
void AddRoad(engine::NavMeshGeometry& g, const Vector3& a, const Vector3& b) {
    const Vector3 along = b - a;
    const float length = std::sqrt(along.x * along.x + along.z * along.z);
    const float yaw = std::atan2(along.x, along.z) * 57.29578f;
    g.AddRectangle((a + b) * 0.5f, kRoad, length + kRoad * 0.5f, yaw);
}

engine::NavMeshGeometry RoadNetwork(std::vector<Vector3>& roadEnds) {
    engine::NavMeshGeometry g;
    for (float line = -kHalfMap; line <= kHalfMap + 0.1f; line += kGridStep) {
        AddRoad(g, {line, 0, -kHalfMap}, {line, 0, kHalfMap});
        AddRoad(g, {-kHalfMap, 0, line}, {kHalfMap, 0, line});
        for (float end : {-kHalfMap, kHalfMap}) {
            roadEnds.push_back({line, 0, end});
            roadEnds.push_back({end, 0, line});
        }
    }
    AddRoad(g, {-kHalfMap, 0, -kHalfMap}, {kHalfMap, 0, kHalfMap});
    AddRoad(g, {-kHalfMap, 0, kHalfMap}, {kHalfMap, 0, -kHalfMap});
    // A winding road across the north of the map, in short pieces.
    Vector3 previous{-kHalfMap, 0, 70};
    for (float x = -kHalfMap + 5.0f; x <= kHalfMap + 0.1f; x += 5.0f) {
        const Vector3 next{x, 0, 70.0f + 12.0f * std::sin(x / 14.0f)};
        AddRoad(g, previous, next);
        previous = next;
    }
    return g;
}

// An engine with the map built and `count` zombies walking from the road ends to the Core.
struct World {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::NavMesh& nav = engine->Service<engine::NavMesh>();
    std::vector<engine::NavMeshAgent*> agents;

    explicit World(int count) {
        std::vector<Vector3> ends;
        nav.Build(RoadNetwork(ends));
        for (int i = 0; i < count; ++i) {
            const Vector3 end = ends[static_cast<std::size_t>(i) % ends.size()];
            // Queue up behind one another along the road, inwards from its end.
            const float back = 1.2f * static_cast<float>(i / static_cast<int>(ends.size()));
            const bool onNorthOrSouthEdge = std::fabs(end.z) >= kHalfMap;
            const Vector3 along = onNorthOrSouthEdge ? Vector3(0, 0, -std::copysign(1.0f, end.z))
                                                     : Vector3(-std::copysign(1.0f, end.x), 0, 0);
            const Vector3 inwards = along * std::min(back, 60.0f);
            engine::GameObject* zombie = engine::GameObject::Create("Zombie");
            zombie->transform().SetPosition(end + inwards);
            engine::NavMeshAgent* agent = zombie->AddComponent<engine::NavMeshAgent>();
            agent->stoppingDistance = 1.0f;
            agent->SetDestination(kCore);
            agents.push_back(agent);
        }
        // Let every path be found and the crowd get going.
        while (nav.pendingPathCount() > 0) nav.Update(kFrame);
        for (int i = 0; i < 60; ++i) nav.Update(kFrame);
    }
};

void BM_CrowdUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world(count);
    const auto allocationsBefore = testsupport::AllocationCount();
    for (auto _ : state) world.nav.Update(kFrame);
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_update"] =
        static_cast<double>(testsupport::AllocationCount() - allocationsBefore) / steps;
    // Time per agent and update, in microseconds (the Time column is per update).
    state.counters["us_per_agent"] = benchmark::Counter(
        count / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    int walking = 0;
    for (const engine::NavMeshAgent* agent : world.agents) walking += agent->hasPath();
    state.counters["agents_with_path"] = walking;
}
// 300 updates are 10 seconds of game time: the zombies are still on their way.
BENCHMARK(BM_CrowdUpdate)->Arg(200)->Arg(1000)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_CrossMapPath(benchmark::State& state) {
    World world(0);
    engine::NavMeshPath path;
    for (auto _ : state) {
        world.nav.CalculatePath({-kHalfMap, 0, -kHalfMap + kGridStep}, {kHalfMap, 0, kHalfMap - kGridStep}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_CrossMapPath)->Unit(benchmark::kMicrosecond);

void BM_BuildRoadNetwork(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Vector3> ends;
    const engine::NavMeshGeometry roads = RoadNetwork(ends);
    engine::NavMesh& nav = engine.Service<engine::NavMesh>();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Build(roads));
    state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_BuildRoadNetwork)->Unit(benchmark::kMillisecond);

}  // namespace
