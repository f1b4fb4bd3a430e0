// The drawing data's steady-state costs: building a frame's draw list over many renderers, one
// particle step of a full system, and reading every pixel of a tile picture; with the heap
// allocations of a pass counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture2D.h"
#include "tests/support/AllocationCounter.h"

namespace {

// A field of blocks in front of a camera, with a few materials, like a map of tiles and turrets.
void BM_RenderSceneBuild(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    const auto mesh = engine::MeshFactory::CreateBox();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < 8; ++i) {
        std::string name = std::to_string(i);
        name.insert(0, "Material ");
        materials.push_back(std::make_shared<engine::Material>("Standard", std::move(name)));
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Block");
        object->transform().SetPosition({static_cast<float>(i % 40) * 3.0f - 60.0f, 0.0f, static_cast<float>(i / 40) * 3.0f});
        object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[static_cast<std::size_t>(i * 7 % 8)]);
    }
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 30, -20});
    cameraObject->transform().SetEulerAngles({45, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto& scene = engine.Service<engine::RenderScene>();
    engine::DrawList list;
    scene.Build(engine::RenderView::FromCamera(*camera), list);
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) {
        scene.Build(engine::RenderView::FromCamera(*camera), list);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(testsupport::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["drawn"] = static_cast<double>(list.size());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RenderSceneBuild)->Arg(1000)->Arg(5000);

// One frame step of a system kept at its particle limit (old ones die, new ones replace them).
void BM_ParticleStep(benchmark::State& state) {
    const int limit = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("Sparks");
    object->SetActive(false);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->main.maxParticles = limit;
    system->main.startLifetime = engine::ParticleSystem::MinMaxFloat(0.5f, 1.5f);
    system->main.gravityModifier = 0.3f;
    system->emission.rateOverTime = static_cast<float>(limit) * 2.0f;
    object->SetActive(true);
    for (int i = 0; i < 60; ++i) system->Simulate(1.0f / 30.0f);
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) system->Simulate(1.0f / 30.0f);
    state.counters["allocs_per_step"] =
        static_cast<double>(testsupport::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["live"] = system->particleCount();
    state.SetItemsProcessed(state.iterations() * limit);
}
BENCHMARK(BM_ParticleStep)->Arg(1000)->Arg(10000);

// The tile generator's walk: every pixel of a picture, column by column.
void BM_ReadEveryPixel(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    engine::Texture2D map(side, side, "Map");
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) map.SetPixel32(x, y, engine::Color32(static_cast<std::uint8_t>(x), 0, 0, (x + y) % 3 ? 255 : 0));
    for (auto _ : state) {
        int placed = 0;
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z) placed += map.GetPixel(x, z).a != 0.0f;
        benchmark::DoNotOptimize(placed);
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_ReadEveryPixel)->Arg(64)->Arg(256);

}  // namespace
