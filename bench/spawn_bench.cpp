// A big wave arriving at once: 500 zombies instantiated into the horde field that already holds
// 2,000, and the one 1/30 s frame in which they all start (each looks up the money pop by name
// and the Core by tag, finds its parts and sets off towards the Core) timed and reported in
// milliseconds, beside an ordinary frame of the same field timed just before the wave comes, so
// the difference is what starting the wave costs. Between runs the wave is destroyed again, so
// every run starts the same wave into the same field.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/HordeField.h"
#include "content/Layers.h"
#include "content/combat/ZombieTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/combat/Enemy.h"
#include "game/session/UpdateManager.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kWave = 500;

// The wave comes in from the roads' ends, like the field's own zombies, a metre further out.
void SpawnWave(const content::RoadMapData& map, std::vector<engine::Ref<engine::GameObject>>& wave) {
    wave.clear();
    for (int i = 0; i < kWave; ++i) {
        const engine::Vector3 end = map.spawnPoints[static_cast<std::size_t>(i) % map.spawnPoints.size()];
        const engine::Vector3 out = end * 1.01f;
        engine::GameObject* zombie = engine::Instantiate(
            i % 10 == 0 ? content::BigZombie() : content::NormalZombie(), out, engine::kIdentityRotation);
        zombie->GetComponent<Enemy>()->MaxHealth = 1e6f;
        wave.push_back(zombie);
    }
}

void BM_WaveStartFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
    {
        engine::Engine engine(engine::EngineOptions{1});
        content::RegisterLayers();
        const content::RoadMapData map = bench::HordeMap();
        bench::PlaceHordeField(map, bench::kHordeZombies);
        for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
        std::vector<engine::Ref<engine::GameObject>> wave;
        wave.reserve(kWave);
        std::chrono::steady_clock::duration spent{};
        std::chrono::steady_clock::duration plain{};
        double samples = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const auto plainStart = std::chrono::steady_clock::now();
            engine.Frame(kFrame);
            plain += std::chrono::steady_clock::now() - plainStart;
            SpawnWave(map, wave);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            engine.Frame(kFrame);
            spent += std::chrono::steady_clock::now() - start;
            state.PauseTiming();
            for (const auto& zombie : wave) engine::Object::DestroyImmediate(zombie.Get());
            engine.Frame(kFrame);
            ++samples;
            state.ResumeTiming();
        }
        state.counters["ms_start_frame"] = std::chrono::duration<double, std::milli>(spent).count() / samples;
        state.counters["ms_plain_frame"] = std::chrono::duration<double, std::milli>(plain).count() / samples;
        state.counters["objects"] = static_cast<double>(engine.liveObjectCount());
    }
    engine::PlayerPrefs::Reset();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_WaveStartFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
