// Plays survival map 1 headless with every zombie killed as soon as it appears, and reports what
// the session costs at given rounds: live objects, resident memory and simulation time per frame.
//
//   survival-longrun 100 300
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/scenes/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/combat/Enemy.h"
#include "game/combat/ShelterController.h"
#include "game/session/GameManager.h"

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void KillEveryZombie() {
    for (Enemy* zombie : engine::GameObject::FindObjectsOfType<Enemy>())
        if (!zombie->isDead) zombie->TakeDamage(1e9f, "Fire");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> rounds;
    for (int i = 1; i < argc; ++i) rounds.push_back(std::stoi(argv[i]));
    if (rounds.empty()) rounds = {100, 300};
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    engine::Engine engine(engine::EngineOptions{1});
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    engine.LoadSceneNow(4);
    using Clock = std::chrono::steady_clock;
    std::size_t next = 0;
    while (next < rounds.size()) {
        engine.Frame(1.0f / 30.0f);
        KillEveryZombie();
        Core::GameManager* manager = Core::GameManager::Instance.Get();
        if (!manager || Core::GameManager::GameIsOver) {
            std::printf("the session ended early\n");
            return 1;
        }
        if (manager->currentWave < rounds[next]) continue;
        // Time a stretch of frames of this round (the game's frames only, not the killing).
        Clock::duration spent{};
        constexpr int kFrames = 300;
        for (int i = 0; i < kFrames; ++i) {
            const auto start = Clock::now();
            engine.Frame(1.0f / 30.0f);
            spent += Clock::now() - start;
            KillEveryZombie();
        }
        const double ms = std::chrono::duration<double, std::milli>(spent).count() / kFrames;
        std::printf("round %d: %zu live objects, %.1f MiB resident, %.3f ms per frame\n", manager->currentWave,
                    engine.liveObjectCount(), ResidentMegabytes(), ms);
        ++next;
    }
    engine::PlayerPrefs::Reset();
    return 0;
}
