// A loaded survival frame in the window: survival map 1 fast-forwarded past round 40 by the
// built-in player with a full wallet and the Core kept standing (as the loaded survival frame
// benchmark does), then frames run and drawn in a 1280 x 720 window. Reports the milliseconds per
// frame spent in the game's frame and in drawing and showing it, and the draw calls. Without a
// display it is skipped with a message; on a virtual display the drawing is Mesa's software
// OpenGL.
#include <benchmark/benchmark.h>

#include <chrono>

#include "backend/sdl_gl/DrawStats.h"
#include "backend/sdl_gl/SceneRenderer.h"
#include "backend/sdl_gl/SdlWindow.h"
#include "backend/sdl_gl/UiPainter.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/combat/ShelterController.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kBudgetMs = 1000.0 / 30.0;
constexpr int kLoadedRound = 40;
constexpr int kSurvivalScene = 4;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void KeepTheRunGoing() {
    if (PlayerStats::Money < 50000.0f) PlayerStats::Money = 100000.0f;
    if (ShelterController* core = ShelterController::instance.Get()) core->TakeHealth(1000);
}

double Milliseconds(Clock::duration spent) { return std::chrono::duration<double, std::milli>(spent).count(); }

bool FastForwardToTheLoadedRound(engine::Engine& engine) {
    engine.LoadSceneNow(kSurvivalScene);
    engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    while (Core::GameManager::Instance && Core::GameManager::Instance->currentWave < kLoadedRound &&
           !Core::GameManager::GameIsOver) {
        KeepTheRunGoing();
        engine.Frame(kFrame);
    }
    return Core::GameManager::Instance && !Core::GameManager::GameIsOver;
}

void BM_LoadedSurvivalWindowFrame(benchmark::State& state) {
    backend::SdlWindow window;
    if (!window.Open({kWidth, kHeight, false, "Core Defense"})) {
        state.SkipWithError(("no window to draw in: " + window.problem()).c_str());
        for (auto _ : state) {
        }
        return;
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    {
        engine::Engine engine(engine::EngineOptions{1});
        engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        backend::SceneRenderer scene;
        backend::UiPainter ui;
        if (!scene.Initialise() || !ui.Initialise()) state.SkipWithError("the renderers cannot start on this context");
        if (!FastForwardToTheLoadedRound(engine)) state.SkipWithError("the session ended before the loaded round");
        Clock::duration simulation{}, drawing{};
        double drawCalls = 0, samples = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            engine.Frame(kFrame);
            const auto simulated = Clock::now();
            backend::DrawStats stats;
            scene.Draw(window.drawableWidth(), window.drawableHeight(), stats);
            ui.Draw(window.drawableWidth(), window.drawableHeight(), stats);
            window.Present();
            drawing += Clock::now() - simulated;
            simulation += simulated - start;
            drawCalls += stats.drawCalls;
            ++samples;
            state.PauseTiming();
            KeepTheRunGoing();
            state.ResumeTiming();
        }
        const double simulationMs = Milliseconds(simulation) / samples;
        const double drawingMs = Milliseconds(drawing) / samples;
        state.counters["simulation_ms"] = simulationMs;
        state.counters["drawing_ms"] = drawingMs;
        state.counters["budget_share_percent"] = 100.0 * (simulationMs + drawingMs) / kBudgetMs;
        state.counters["draw_calls"] = drawCalls / samples;
        state.counters["round"] = Core::GameManager::Instance ? Core::GameManager::Instance->currentWave : 0;
    }
    engine::PlayerPrefs::Reset();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
// One fast-forward, then 20 s of game time in 1/30 s frames, each drawn.
BENCHMARK(BM_LoadedSurvivalWindowFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
