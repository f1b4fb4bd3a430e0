// The heaviest field the game is built for: 2,000 live zombies walking a 200 x 200 road network
// towards the Core while 50 turrets of every type at their last stage fire at them, with their
// projectiles, element statuses, area effects, banners and damage numbers. One 1/30 s frame is
// timed and reported as milliseconds and as a share of the 33.3 ms frame budget at 30 fps.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/HordeField.h"
#include "content/Layers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/combat/BulletController.h"
#include "game/combat/EffectDamage.h"
#include "game/combat/Enemy.h"
#include "game/combat/Turret.h"
#include "game/session/UpdateManager.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kBudgetMs = 1000.0 / 30.0;

template <typename T>
double LiveCount() {
    return static_cast<double>(engine::GameObject::FindObjectsOfType<T>().size());
}

void BM_HordeFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
    {
        engine::Engine engine(engine::EngineOptions{1});
        content::RegisterLayers();
        bench::PlaceHordeField(bench::HordeMap());
        for (int i = 0; i < 90; ++i) engine.Frame(kFrame);  // 3 s: the horde walks, the turrets open fire
        std::chrono::steady_clock::duration spent{};
        double samples = 0, zombies = 0, projectiles = 0, effects = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            engine.Frame(kFrame);
            spent += std::chrono::steady_clock::now() - start;
            state.PauseTiming();
            zombies += LiveCount<Enemy>();
            projectiles += LiveCount<BulletController>();
            effects += LiveCount<EffectDamage>();
            ++samples;
            state.ResumeTiming();
        }
        const double ms = std::chrono::duration<double, std::milli>(spent).count() / samples;
        state.counters["ms_per_frame"] = ms;
        state.counters["budget_share_percent"] = 100.0 * ms / kBudgetMs;
        state.counters["zombies_mean"] = zombies / samples;
        state.counters["turrets"] = LiveCount<Turret>();
        state.counters["projectiles_mean"] = projectiles / samples;
        state.counters["effects_mean"] = effects / samples;
    }
    engine::PlayerPrefs::Reset();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
// 10 s of game time in 1/30 s frames after 3 s of warm-up.
BENCHMARK(BM_HordeFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
