// A loaded survival frame: survival map 1 fast-forwarded past round 40 by the built-in player with
// a full wallet (so every slot holds a turret at its last stage), the Core kept standing, then
// single 1/30 s frames timed with every zombie, turret, projectile, area effect and damage number
// of those rounds live. Reports milliseconds per frame and the share of the 33.3 ms frame budget
// at 30 frames per second, with the live counts behind it.
#include <benchmark/benchmark.h>

#include "bench/FrameClock.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/combat/BulletController.h"
#include "game/combat/EffectDamage.h"
#include "game/combat/Enemy.h"
#include "game/combat/ShelterController.h"
#include "game/combat/Turret.h"
#include "game/hud/DamagePopUp.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kBudgetMs = 1000.0 / 30.0;
constexpr int kLoadedRound = 40;
constexpr int kSurvivalScene = 4;

// What the fast-forward does between frames: the wallet stays full and the Core stands.
void KeepTheRunGoing() {
    if (PlayerStats::Money < 50000.0f) PlayerStats::Money = 100000.0f;
    if (ShelterController* core = ShelterController::instance.Get()) core->TakeHealth(1000);
}

template <typename T>
double LiveCount() {
    return static_cast<double>(engine::GameObject::FindObjectsOfType<T>().size());
}

void BM_LoadedSurvivalFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    {
        engine::Engine engine(engine::EngineOptions{1});
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        engine.LoadSceneNow(kSurvivalScene);
        engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        while (Core::GameManager::Instance && Core::GameManager::Instance->currentWave < kLoadedRound &&
               !Core::GameManager::GameIsOver) {
            KeepTheRunGoing();
            engine.Frame(kFrame);
        }
        if (!Core::GameManager::Instance || Core::GameManager::GameIsOver) {
            state.SkipWithError("the session ended before the loaded round");
        }
        double zombies = 0, projectiles = 0, effects = 0, popUps = 0, samples = 0;
        bench::FrameClock clock;
        clock.Reserve(static_cast<std::size_t>(state.max_iterations));
        std::uint64_t allocations = 0;
        double allocatingFrames = 0;
        for (auto _ : state) {
            const auto allocationsBefore = testsupport::AllocationCount();
            clock.Start();
            engine.Frame(kFrame);
            clock.Stop();
            const auto allocated = testsupport::AllocationCount() - allocationsBefore;
            allocations += allocated;
            if (allocated > 0) ++allocatingFrames;
            state.PauseTiming();
            KeepTheRunGoing();
            zombies += static_cast<double>(Core::GameManager::EnemiesAlive);
            projectiles += LiveCount<BulletController>();
            effects += LiveCount<EffectDamage>();
            popUps += LiveCount<DamagePopUp>();
            ++samples;
            state.ResumeTiming();
        }
        // The processor time the frame took on its core; the wall clock also counts other programs.
        const double ms = clock.cpuMsPerFrame();
        state.counters["ms_per_frame"] = ms;
        state.counters["wall_ms_per_frame"] = clock.wallMsPerFrame();
        state.counters["median_frame_ms"] = clock.cpuMsAtShare(0.5);
        state.counters["p90_frame_ms"] = clock.cpuMsAtShare(0.9);
        state.counters["budget_share_percent"] = 100.0 * ms / kBudgetMs;
        state.counters["round"] = Core::GameManager::Instance ? Core::GameManager::Instance->currentWave : 0;
        state.counters["turrets"] = LiveCount<Turret>();
        state.counters["zombies_mean"] = zombies / samples;
        state.counters["projectiles_mean"] = projectiles / samples;
        state.counters["effects_mean"] = effects / samples;
        state.counters["popups_mean"] = popUps / samples;
        // Spawning builds each zombie from its template (about 200 allocations a zombie); the
        // other frames allocate nothing, which the share of allocating frames shows.
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / samples;
        state.counters["allocating_frames_percent"] = 100.0 * allocatingFrames / samples;
    }
    engine::PlayerPrefs::Reset();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
// One fast-forward, then 100 s of game time in 1/30 s frames.
BENCHMARK(BM_LoadedSurvivalFrame)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace
