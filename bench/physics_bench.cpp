// Turret range queries over a map of 2,000 zombies: the grid's OverlapSphere beside a brute-force
// scan of the same colliders in the same run (reported as a speed-up), and a whole fixed step with
// every zombie walking: the grid refresh, 50 turret queries and the trigger pass, with the heap
// allocations of a step counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kColliders = 2000;
constexpr float kMapSize = 200.0f;
constexpr float kRange = 15.0f;
constexpr int kQueryPoints = 256;
constexpr int kTurrets = 50;

// A map with 2,000 sphere colliders of radius 0.5 strewn over 200 x 200 units (fixed seed), and
// the query centres, also fixed.
struct Map {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(engine::EngineOptions{42});
    std::vector<engine::Collider*> colliders;
    // The brute-force scan's copy of what the world holds, read once like the world reads it.
    std::vector<engine::WorldShape> shapes;
    std::vector<std::uint32_t> layerBits;
    std::vector<engine::Vector3> centres;
    std::vector<engine::Collider*> buffer = std::vector<engine::Collider*>(kColliders);

    explicit Map(bool capsules = false) {
        engine::RandomGenerator random(2024);
        auto spot = [&] { return engine::Vector3(random.Range(0.0f, kMapSize), 0.0f, random.Range(0.0f, kMapSize)); };
        for (int i = 0; i < kColliders; ++i) {
            engine::GameObject* zombie = engine::GameObject::Create("Zombie");
            zombie->transform().SetPosition(spot());
            engine::Collider* c = capsules ? static_cast<engine::Collider*>(zombie->AddComponent<engine::CapsuleCollider>())
                                           : zombie->AddComponent<engine::SphereCollider>();
            colliders.push_back(c);
            shapes.push_back(c->worldShape());
            layerBits.push_back(1u << zombie->layer());
        }
        for (int i = 0; i < kQueryPoints; ++i) centres.push_back(spot());
        engine::Physics::SyncTransforms();
    }

    int Grid(int query) {
        return engine::Physics::OverlapSphereNonAlloc(centres[query % kQueryPoints], kRange, buffer.data(), kColliders);
    }

    // Every collider tested (layer mask, then shape), in creation order so the hits need no
    // sorting: what the grid saves.
    int BruteForce(int query) {
        const engine::Vector3& centre = centres[query % kQueryPoints];
        const auto mask = static_cast<std::uint32_t>(engine::LayerMask::kAllLayers);
        int count = 0;
        for (int i = 0; i < kColliders; ++i)
            if ((layerBits[i] & mask) != 0 && shapes[i].OverlapsSphere(centre, kRange)) buffer[count++] = colliders[i];
        return count;
    }
};

void BM_OverlapSphereGrid(benchmark::State& state) {
    Map map;
    int query = 0;
    std::int64_t found = 0;
    for (auto _ : state) found += map.Grid(query++);
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereGrid);

void BM_OverlapSphereBruteForce(benchmark::State& state) {
    Map map;
    int query = 0;
    std::int64_t found = 0;
    for (auto _ : state) found += map.BruteForce(query++);
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereBruteForce);

// Both in turn, block by block (each block all the query centres once), so machine drift hits
// both alike; reports brute force time / grid time.
void BM_GridSpeedUpOverBruteForce(benchmark::State& state) {
    Map map;
    using Clock = std::chrono::steady_clock;
    Clock::duration grid{}, brute{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kQueryPoints; ++i) benchmark::DoNotOptimize(map.Grid(i));
        const auto t1 = Clock::now();
        for (int i = 0; i < kQueryPoints; ++i) benchmark::DoNotOptimize(map.BruteForce(i));
        const auto t2 = Clock::now();
        grid += t1 - t0;
        brute += t2 - t1;
    }
    state.counters["speedup"] =
        std::chrono::duration<double>(brute).count() / std::chrono::duration<double>(grid).count();
}
BENCHMARK(BM_GridSpeedUpOverBruteForce);

// One fixed step of a busy wave: every zombie (a capsule) walks 0.07 units (3.5 units/s for 0.02 s),
// 50 turrets ask for the zombies in range, then the physics step refreshes the grid and looks for
// trigger contacts around the Core.
void BM_FixedStepWithWalkingZombies(benchmark::State& state) {
    Map map(true);
    engine::GameObject* core = engine::GameObject::Create("Core");
    core->transform().SetPosition({kMapSize / 2, 0, kMapSize / 2});
    auto* reach = core->AddComponent<engine::SphereCollider>();
    reach->radius = 4;
    reach->isTrigger = true;
    engine::PhysicsWorld& world = map.engine->Service<engine::PhysicsWorld>();
    std::vector<engine::Vector3> headings;
    engine::RandomGenerator random(7);
    for (int i = 0; i < kColliders; ++i) {
        const float angle = random.Range(0.0f, 6.2831853f);
        headings.emplace_back(std::cos(angle) * 0.07f, 0.0f, std::sin(angle) * 0.07f);
    }
    int step = 0;
    auto fixedStep = [&] {
        // Walk out and back, so the map stays the same over time.
        const float sign = (step++ / 200) % 2 == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < kColliders; ++i) map.colliders[i]->transform().Translate(headings[i] * sign);
        for (int t = 0; t < kTurrets; ++t) benchmark::DoNotOptimize(map.Grid(t));
        world.OnFixedStep();
    };
    for (int i = 0; i < 400; ++i) fixedStep();  // buffers reach their steady size
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) fixedStep();
    state.counters["allocs_per_step"] =
        static_cast<double>(testsupport::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FixedStepWithWalkingZombies)->Unit(benchmark::kMicrosecond);

// The refresh alone: every collider's transform read and the moved ones re-filed.
void BM_SyncTransformsAllMoving(benchmark::State& state) {
    Map map(true);
    int step = 0;
    for (auto _ : state) {
        const float shift = (step++ % 2 == 0) ? 0.07f : -0.07f;
        for (engine::Collider* c : map.colliders) c->transform().Translate({shift, 0, shift});
        engine::Physics::SyncTransforms();
    }
}
BENCHMARK(BM_SyncTransformsAllMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
