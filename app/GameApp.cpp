// Start-up and the end-of-run summary.
#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "backend/headless/HeadlessRunner.h"
#include "content/scenes/BuildList.h"
#include "content/session/SessionSummary.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/autoplay/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace app {
namespace {

constexpr double kDefaultHeadlessSeconds = 60.0;

void OpenProgressStore(const CommandLine& options) {
    const auto folder = engine::ResolveDataFolder(options.dataDir);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::PlayerPrefs::Use(engine::PrefsStore::Open(folder));
}

nlohmann::json Summary(const backend::HeadlessResult& run, std::uint64_t seed) {
    nlohmann::json summary;
    summary["scene"] = engine::SceneManager::GetActiveScene().name;
    summary["frames"] = run.frames;
    summary["seconds"] = std::round(run.seconds * 1000.0) / 1000.0;
    summary["seed"] = seed;
    content::AddSessionSummary(summary);
    return summary;
}

}  // namespace

int RunGame(const std::vector<std::string>& arguments) {
    const ParseResult parsed = ParseCommandLine(arguments);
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
        std::cout << "core-defense " << engine::Application::version() << "\n";
        return 0;
    }

    engine::StderrLogSink console;
    engine::Log::AddSink(&console);
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    int status = 0;
    {
        engine::Engine engine(engine::EngineOptions{seed});
        engine::Application::SetNetworkReachable(!options.offline);
        engine::Screen::SetSize(options.screenWidth, options.screenHeight);
        engine::SceneManager::SetBuildList(content::MakeBuildList());
        if (!engine::SceneManager::IsInBuildList(options.scene)) {
            std::fprintf(stderr, "core-defense: option --scene has no scene with build index %d\n", options.scene);
            status = 2;
        } else {
            OpenProgressStore(options);
            if (!options.headless) engine::Log::Info("There is no window yet: running headless.");
            engine.LoadSceneNow(options.scene);
            if (options.autoplay) engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
            backend::HeadlessLimits limits{options.frames, options.seconds, &content::SessionEnded};
            if (!limits.frames && !limits.seconds) limits.seconds = kDefaultHeadlessSeconds;
            const backend::HeadlessResult run = backend::RunHeadless(engine, limits);
            std::cout << "summary " << Summary(run, seed).dump() << std::endl;
        }
    }
    // Closing the store saves what could not be saved while the game ran (another program held the
    // file's lock): after the scene is gone, so the session's last writes are among them.
    engine::PlayerPrefs::Reset();
    engine::Log::RemoveSink(&console);
    return status;
}

}  // namespace app
