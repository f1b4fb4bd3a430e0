// The heaviest field the game is built for: 2,000 live zombies walking a 200 x 200 road network
// towards the Core while 50 turrets of every type at their last stage fire at them, with their
// projectiles, element statuses, area effects, banners and damage numbers. One 1/30 s frame is
// timed and reported as milliseconds and as a share of the 33.3 ms frame budget at 30 fps; the
// scale run does the same for 500 to 4,000 zombies and gives the cost per zombie. The figures are
// the processor time the frame took on its core; the wall-clock figure beside them also counts
// whatever else the machine ran meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/FrameClock.h"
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

// Counting walks all ~47,000 objects, twice the work of a frame, and leaves the caches cold for
// the next timed frame; so the field is counted once a game second.
constexpr std::size_t kFramesPerCount = 30;

template <typename T>
double LiveCount() {
    return static_cast<double>(engine::GameObject::FindObjectsOfType<T>().size());
}

// What one run of frames over the horde field measured.
struct HordeRun {
    double msPerFrame = 0, wallMsPerFrame = 0, medianMs = 0, ninetiethMs = 0, zombies = 0, projectiles = 0, effects = 0, turrets = 0;
};

// Builds the field with `zombies` zombies, lets it run 3 s (the horde walks, the turrets open
// fire), then times one 1/30 s frame per iteration of `state`.
HordeRun RunHorde(benchmark::State& state, int zombieCount) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
    HordeRun run;
    {
        engine::Engine engine(engine::EngineOptions{1});
        content::RegisterLayers();
        bench::PlaceHordeField(bench::HordeMap(), zombieCount);
        for (int i = 0; i < 90; ++i) engine.Frame(kFrame);
        bench::FrameClock clock;
        clock.Reserve(static_cast<std::size_t>(state.max_iterations));
        double samples = 0;
        for (auto _ : state) {
            clock.Start();
            engine.Frame(kFrame);
            clock.Stop();
            if (clock.frames() % kFramesPerCount != 0) continue;
            state.PauseTiming();
            run.zombies += LiveCount<Enemy>();
            run.projectiles += LiveCount<BulletController>();
            run.effects += LiveCount<EffectDamage>();
            ++samples;
            state.ResumeTiming();
        }
        run.msPerFrame = clock.cpuMsPerFrame();
        run.wallMsPerFrame = clock.wallMsPerFrame();
        run.medianMs = clock.cpuMsAtShare(0.5);
        run.ninetiethMs = clock.cpuMsAtShare(0.9);
        samples = std::max(samples, 1.0);
        run.zombies /= samples;
        run.projectiles /= samples;
        run.effects /= samples;
        run.turrets = LiveCount<Turret>();
    }
    engine::PlayerPrefs::Reset();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    return run;
}

void Report(benchmark::State& state, const HordeRun& run) {
    state.counters["ms_per_frame"] = run.msPerFrame;
    state.counters["budget_share_percent"] = 100.0 * run.msPerFrame / kBudgetMs;
    state.counters["wall_ms_per_frame"] = run.wallMsPerFrame;
    state.counters["median_frame_ms"] = run.medianMs;
    state.counters["p90_frame_ms"] = run.ninetiethMs;
    state.counters["zombies_mean"] = run.zombies;
    state.counters["turrets"] = run.turrets;
    state.counters["projectiles_mean"] = run.projectiles;
    state.counters["effects_mean"] = run.effects;
}

void BM_HordeFrame(benchmark::State& state) { Report(state, RunHorde(state, bench::kHordeZombies)); }
// 10 s of game time in 1/30 s frames after 3 s of warm-up.
BENCHMARK(BM_HordeFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The same field and fire with 500 to 4,000 zombies: the cost per zombie should stay about the
// same as the crowd grows. The first size run gives the figure the others are read against.
void BM_HordeScale(benchmark::State& state) {
    static double firstUsPerZombie = 0.0;
    const int zombies = static_cast<int>(state.range(0));
    const HordeRun run = RunHorde(state, zombies);
    Report(state, run);
    const double usPerZombie = 1000.0 * run.msPerFrame / static_cast<double>(zombies);
    if (firstUsPerZombie <= 0.0) firstUsPerZombie = usPerZombie;
    state.counters["us_per_zombie"] = usPerZombie;
    state.counters["per_zombie_vs_first"] = usPerZombie / firstUsPerZombie;
}
BENCHMARK(BM_HordeScale)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
