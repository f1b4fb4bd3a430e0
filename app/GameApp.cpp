// Start-up and the end-of-run summary.
#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/OnlineUpkeep.h"
#include "app/SessionReplay.h"
#include "app/ScreenPoints.h"
#include "backend/headless/HeadlessRunner.h"
#include "backend/sdl_gl/SdlWindow.h"
#include "backend/sdl_gl/SystemLinks.h"
#include "backend/sdl_gl/WindowRunner.h"
#include "content/scenes/BuildList.h"
#include "content/session/SessionSummary.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/MenuPlayer.h"
#include "game/building/Node.h"
#include "game/map/LevelDataStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "services/network/NetworkServices.h"
#include "services/registry/ServiceChoice.h"

namespace app {
namespace {

constexpr double kDefaultHeadlessSeconds = 60.0;

std::filesystem::path OpenProgressStore(const CommandLine& options) {
    const auto folder = engine::ResolveDataFolder(options.dataDir);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::PlayerPrefs::Use(engine::PrefsStore::Open(folder));
    return folder;
}

// The online services that online.json in the data folder chooses, handed to the engine for the
// game to find. An offline run has no network, and the game starts no online service then, so
// none is made. The network ones renew their sign-in once a frame.
void ProvideOnlineServices(engine::Engine& engine, const CommandLine& options, const std::filesystem::path& folder) {
    if (options.offline) return;
    auto& chosen = engine.Service<services::OnlineServices>();
    chosen = services::ChooseServices(folder, services::network::MakeNetworkServices);
    engine.Service<OnlineUpkeep>().Watch(chosen);
}

// What the online route saw on the screen; never a token, key or e-mail.
void AddOnlineRouteSummary(const MenuPlayer& player, nlohmann::json& summary) {
    summary["menu_route"] = RouteName(player.route);
    summary["signed_in"] = player.signedIn;
    summary["nickname"] = player.OwnNickname();
    summary["round_reached"] = player.roundReached;
    summary["leaderboard_rank"] = player.boardRow ? player.boardRow->rank : 0;
    summary["leaderboard_round"] = player.boardRow ? player.boardRow->round : 0;
    summary["achievements_unlocked"] = player.unlockedAchievements;
    summary["route_complete"] = player.done();
}

nlohmann::json Summary(std::int64_t frames, double seconds, std::uint64_t seed) {
    nlohmann::json summary;
    summary["scene"] = engine::SceneManager::GetActiveScene().name;
    summary["frames"] = frames;
    summary["seconds"] = std::round(seconds * 1000.0) / 1000.0;
    summary["seed"] = seed;
    content::AddSessionSummary(summary);
    if (AutoPlayer* player = AutoPlayer::instance.Get()) summary["strategy"] = StrategyName(player->strategy);
    if (MenuPlayer* player = MenuPlayer::instance.Get()) {
        summary["strategy"] = StrategyName(player->strategy);
        summary["levels_won"] = player->levelsWon;
        summary["skills_bought"] = player->skillsBought;
        if (player->route == MenuRoute::Online) AddOnlineRouteSummary(*player, summary);
    }
    return summary;
}

// The level selection holder outlives scenes, so the level chosen here reaches the campaign scene
// as one chosen in the menu would.
void SelectLevel(int level) {
    engine::GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>();
    if (LevelDataStorage::Instance) LevelDataStorage::Instance->SetLevel(level);
}

double PerFrame(double total, std::int64_t frames) {
    const double each = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    return std::round(each * 100.0) / 100.0;
}

int NodesWithTurrets() {
    int built = 0;
    for (const Node* node : engine::GameObject::FindObjectsOfType<Node>()) built += node->turret ? 1 : 0;
    return built;
}

// The windowed run's figures beside the session's: what drawing cost, and the turrets standing.
nlohmann::json WindowSummary(const backend::WindowResult& run, std::uint64_t seed) {
    nlohmann::json summary = Summary(run.frames, run.seconds, seed);
    summary["turrets"] = NodesWithTurrets();
    summary["draw_calls"] = {{"average", PerFrame(static_cast<double>(run.drawCalls), run.frames)},
                             {"last", run.lastDrawCalls}};
    summary["simulation_ms"] = PerFrame(run.simulationMilliseconds, run.frames);
    summary["drawing_ms"] = PerFrame(run.drawingMilliseconds, run.frames);
    return summary;
}

// A run played from the main menu goes on from session to session: it ends on the campaign's
// closing screen (or at a limit), not when a session ends.
bool MenuRun(const CommandLine& options) { return options.autoplay && options.scene == content::kMainMenuScene; }

// The built-in player: from the main menu, the one that plays the whole campaign through; in a
// game scene, the one that plays that session.
void StartBuiltInPlayer(const CommandLine& options) {
    if (MenuRun(options)) {
        auto* player = engine::GameObject::Create("MenuPlayer")->AddComponent<MenuPlayer>();
        player->strategy = *options.autoplay;
        player->route = options.menuRoute;
        if (options.nickname) player->nickname = *options.nickname;
        return;
    }
    engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>()->strategy = *options.autoplay;
}

int PlayHeadless(engine::Engine& engine, const CommandLine& options, std::uint64_t seed, SessionReplay& replay) {
    backend::HeadlessLimits limits{options.frames, options.seconds,
                                   MenuRun(options) ? &MenuPlayer::RouteComplete : &content::SessionEnded};
    if (!limits.frames && !limits.seconds && !replay.replaying()) limits.seconds = kDefaultHeadlessSeconds;
    replay.Limit(limits.frames);
    if (replay.replaying()) limits.finished = nullptr;  // a window's player may have looked on after the end
    const backend::HeadlessResult run = backend::RunHeadless(engine, limits);
    nlohmann::json summary = Summary(run.frames, run.seconds, seed);
    const int status = replay.Finish(summary);
    std::cout << "summary " << summary.dump() << std::endl;
    return status;
}

// Plays in the window until it is closed or a limit is reached. A person keeps the window after
// the session ends, to see how it went.
int PlayInWindow(engine::Engine& engine, backend::SdlWindow& window, const CommandLine& options,
                 std::uint64_t seed, SessionReplay& replay) {
    ScreenPoints points;
    backend::WindowLimits limits{options.frames, options.seconds, options.screenshot, {}};
    if (options.printScreenPoints) limits.afterFrame = [&points] { points.PrintWhenChanged(); };
    replay.Limit(limits.frames);
    const backend::WindowResult run = backend::RunWindow(engine, window, limits);
    if (!run.drawingReady) {
        std::fprintf(stderr, "core-defense: cannot draw in the window (the log above says why)\n");
        return 1;
    }
    // The recording and the replay keep and compare the session's figures, not the drawing's.
    nlohmann::json session = Summary(run.frames, run.seconds, seed);
    const int status = replay.Finish(session);
    nlohmann::json summary = WindowSummary(run, seed);
    summary.update(session);
    std::cout << "summary " << summary.dump() << std::endl;
    if (status != 0) return status;
    if (!run.screenshotProblem.empty()) {
        std::fprintf(stderr, "core-defense: cannot write the screenshot %s (%s)\n", options.screenshot->c_str(),
                     run.screenshotProblem.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunGame(const std::vector<std::string>& arguments) {
    ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "core-defense: %s\n", parsed.error.c_str());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "core-defense " << engine::Application::version() << " (build " << engine::Application::buildId()
                  << ")\n";
        return 0;
    }
    // A replay reads its file first: the session's settings come from it, and a refused file
    // stops the run before anything is opened.
    SessionReplay replay;
    if (const std::string problem = replay.Load(parsed.options); !problem.empty()) {
        std::fprintf(stderr, "core-defense: %s\n", problem.c_str());
        return 2;
    }

    // The window opens first: without a display nothing else is touched.
    backend::SdlWindow window;
    if (!options.headless &&
        !window.Open({options.screenWidth, options.screenHeight, options.fullscreen, "Core Defense"})) {
        std::fprintf(stderr, "core-defense: cannot open a window (%s); use --headless to run without one\n",
                     window.problem().c_str());
        return 1;
    }
    engine::StderrLogSink console;
    engine::Log::AddSink(&console);
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    int status = 0;
    {
        engine::Engine engine(engine::EngineOptions{seed});
        engine::Application::SetNetworkReachable(!options.offline);
        engine::Screen::SetSize(options.screenWidth, options.screenHeight);
        if (window.isOpen()) {
            engine::Screen::SetSize(window.drawableWidth(), window.drawableHeight());
            // In the window the store button opens the player's browser; headless, links are logged.
            engine::Application::SetUrlOpener([](const std::string& url) { backend::OpenWithSystem(url); });
        }
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        if (!engine::SceneManager::IsInBuildList(options.scene)) {
            std::fprintf(stderr, "core-defense: option --scene has no scene with build index %d\n", options.scene);
            status = 2;
        } else {
            if (replay.replaying()) {
                replay.UseRecordedProgress();
            } else {
                const std::filesystem::path folder = OpenProgressStore(options);
                ProvideOnlineServices(engine, options, folder);
            }
            replay.NoteProgress();
            if (options.level) SelectLevel(*options.level);
            engine.LoadSceneNow(options.scene);
            if (options.autoplay) StartBuiltInPlayer(options);
            if (const std::string problem = replay.Start(options, seed); !problem.empty()) {
                std::fprintf(stderr, "core-defense: %s\n", problem.c_str());
                status = 2;
            } else {
                status = options.headless ? PlayHeadless(engine, options, seed, replay)
                                          : PlayInWindow(engine, window, options, seed, replay);
            }
        }
    }
    // Closing the store saves what could not be saved while the game ran (another program held the
    // file's lock): after the scene is gone, so the session's last writes are among them.
    engine::PlayerPrefs::Reset();
    engine::Log::RemoveSink(&console);
    return status;
}

}  // namespace app
