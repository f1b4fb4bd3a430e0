// A loaded survival frame in the window: survival map 1 fast-forwarded past round 40 by the
// built-in player with a full wallet and the Core kept standing (as the loaded survival frame
// benchmark does), then frames run and drawn in a 1280 x 720 window. Reports the milliseconds per
// frame spent in the game's frame and in drawing and showing it, and the draw calls. The same for
// the horde field (2,000 zombies under the fire of 50 turrets) seen whole from above. Without a
// display they are skipped with a message; on a virtual display the drawing is Mesa's software
// OpenGL.
#include <benchmark/benchmark.h>

#include <chrono>

#include "backend/sdl_gl/DrawStats.h"
#include "backend/sdl_gl/SceneRenderer.h"
#include "backend/sdl_gl/SdlWindow.h"
#include "backend/sdl_gl/UiPainter.h"
#include "bench/HordeField.h"
#include "content/Layers.h"
#include "content/scenes/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/combat/Enemy.h"
#include "game/combat/ShelterController.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/session/UpdateManager.h"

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

// The frame's costs, gathered over the timed frames.
struct WindowFrameCosts {
    Clock::duration simulation{};
    Clock::duration drawing{};
    double drawCalls = 0;
    double samples = 0;

    void Report(benchmark::State& state) const {
        if (samples == 0) return;
        const double simulationMs = Milliseconds(simulation) / samples;
        const double drawingMs = Milliseconds(drawing) / samples;
        state.counters["simulation_ms"] = simulationMs;
        state.counters["drawing_ms"] = drawingMs;
        state.counters["budget_share_percent"] = 100.0 * (simulationMs + drawingMs) / kBudgetMs;
        state.counters["draw_calls"] = drawCalls / samples;
    }
};

// One timed frame: the game's step, then the scene and the interface drawn and shown.
void RunAndDrawFrame(engine::Engine& engine, backend::SdlWindow& window, backend::SceneRenderer& scene,
                     backend::UiPainter& ui, WindowFrameCosts& costs) {
    const auto start = Clock::now();
    engine.Frame(kFrame);
    const auto simulated = Clock::now();
    backend::DrawStats stats;
    scene.Draw(window.drawableWidth(), window.drawableHeight(), stats);
    ui.Draw(window.drawableWidth(), window.drawableHeight(), stats);
    window.Present();
    costs.drawing += Clock::now() - simulated;
    costs.simulation += simulated - start;
    costs.drawCalls += stats.drawCalls;
    ++costs.samples;
}

// Opens the benchmark's window; without one the benchmark is skipped with the reason.
bool OpenWindowOrSkip(backend::SdlWindow& window, benchmark::State& state) {
    if (window.Open({kWidth, kHeight, false, "Core Defense"})) return true;
    state.SkipWithError(("no window to draw in: " + window.problem()).c_str());
    for (auto _ : state) {
    }
    return false;
}

// A quiet run on a progress store in memory, for as long as the object lives.
class QuietRunInMemory {
public:
    QuietRunInMemory() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    }
    ~QuietRunInMemory() {
        engine::PlayerPrefs::Reset();
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }
    QuietRunInMemory(const QuietRunInMemory&) = delete;
    QuietRunInMemory& operator=(const QuietRunInMemory&) = delete;
};

void BM_LoadedSurvivalWindowFrame(benchmark::State& state) {
    backend::SdlWindow window;
    if (!OpenWindowOrSkip(window, state)) return;
    const QuietRunInMemory quiet;
    {
        engine::Engine engine(engine::EngineOptions{1});
        engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        backend::SceneRenderer scene;
        backend::UiPainter ui;
        if (!scene.Initialise() || !ui.Initialise()) state.SkipWithError("the renderers cannot start on this context");
        if (!FastForwardToTheLoadedRound(engine)) state.SkipWithError("the session ended before the loaded round");
        WindowFrameCosts costs;
        for (auto _ : state) {
            RunAndDrawFrame(engine, window, scene, ui, costs);
            state.PauseTiming();
            KeepTheRunGoing();
            state.ResumeTiming();
        }
        costs.Report(state);
        state.counters["round"] = Core::GameManager::Instance ? Core::GameManager::Instance->currentWave : 0;
    }
}
// One fast-forward, then 20 s of game time in 1/30 s frames, each drawn.
BENCHMARK(BM_LoadedSurvivalWindowFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// The whole horde field in view: a camera high above the Core, looking down at it.
void PlaceHordeCamera() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 190.0f, -150.0f});
    camera->transform().LookAt({0.0f, 0.0f, -10.0f});
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = 50.0f;
    lens->farClipPlane = 800.0f;
}

void BM_HordeWindowFrame(benchmark::State& state) {
    backend::SdlWindow window;
    if (!OpenWindowOrSkip(window, state)) return;
    const QuietRunInMemory quiet;
    UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
    {
        engine::Engine engine(engine::EngineOptions{1});
        engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
        content::RegisterLayers();
        bench::PlaceHordeField(bench::HordeMap());
        PlaceHordeCamera();
        backend::SceneRenderer scene;
        backend::UiPainter ui;
        if (!scene.Initialise() || !ui.Initialise()) state.SkipWithError("the renderers cannot start on this context");
        for (int i = 0; i < 90; ++i) engine.Frame(kFrame);  // 3 s: the horde walks, the turrets open fire
        WindowFrameCosts costs;
        for (auto _ : state) RunAndDrawFrame(engine, window, scene, ui, costs);
        costs.Report(state);
        state.counters["zombies"] = static_cast<double>(engine::GameObject::FindObjectsOfType<Enemy>().size());
    }
}
// 5 s of game time in 1/30 s frames after 3 s of warm-up, each drawn.
BENCHMARK(BM_HordeWindowFrame)->Iterations(150)->Unit(benchmark::kMillisecond);

}  // namespace
