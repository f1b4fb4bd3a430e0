// The heaviest field the game is built for: 2,000 live zombies walking a 200 x 200 road network
// towards the Core while 50 turrets of every type at their last stage fire at them, with their
// projectiles, element statuses, area effects, banners and damage numbers. One 1/30 s frame is
// timed and reported as milliseconds and as a share of the 33.3 ms frame budget at 30 fps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "content/Layers.h"
#include "content/combat/TurretTemplates.h"
#include "content/combat/ZombieTemplates.h"
#include "content/hud/HudContent.h"
#include "content/map/MapBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/combat/BulletController.h"
#include "game/combat/EffectDamage.h"
#include "game/combat/Enemy.h"
#include "game/combat/Turret.h"
#include "game/session/UpdateManager.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kBudgetMs = 1000.0 / 30.0;
constexpr int kZombies = 2000;
constexpr int kTurrets = 50;
constexpr float kHalfMap = 100.0f;
constexpr float kRoadStep = 40.0f;

// Five roads each way through the Core at the centre; zombies come in from the twenty road ends.
content::RoadMapData HordeMap() {
    content::RoadMapData map;
    map.name = "HordeField";
    map.groundSize = {2.0f * kHalfMap + 20.0f, 2.0f * kHalfMap + 20.0f};
    for (float line = -80.0f; line <= 80.1f; line += kRoadStep) {
        map.roads.push_back({{line, 0, -kHalfMap}, {line, 0, kHalfMap}});
        map.roads.push_back({{-kHalfMap, 0, line}, {kHalfMap, 0, line}});
        for (float end : {-kHalfMap, kHalfMap}) {
            map.spawnPoints.push_back({line, 0, end});
            map.spawnPoints.push_back({end, 0, line});
        }
        // Two build nodes beside each crossing on this line: 50 in all.
        for (float other = -80.0f; other <= 80.1f; other += kRoadStep) {
            map.buildNodes.push_back({line + 4.0f, 0, other + 4.0f});
            map.buildNodes.push_back({line - 4.0f, 0, other - 4.0f});
        }
    }
    map.core = {0.0f, 0.0f, 0.0f};
    return map;
}

// Zombies queued along every road from its end inwards, tough enough to stay on the field.
void PlaceHorde(const content::RoadMapData& map) {
    const auto& ends = map.spawnPoints;
    for (int i = 0; i < kZombies; ++i) {
        const Vector3 end = ends[static_cast<std::size_t>(i) % ends.size()];
        const float back = 1.0f * static_cast<float>(i / static_cast<int>(ends.size()));
        const Vector3 inwards = std::fabs(end.z) >= kHalfMap ? Vector3(0, 0, -std::copysign(back, end.z))
                                                             : Vector3(-std::copysign(back, end.x), 0, 0);
        engine::GameObject* zombie = engine::Instantiate(i % 10 == 0 ? content::BigZombie() : content::NormalZombie(),
                                                         end + inwards, engine::kIdentityRotation);
        zombie->GetComponent<Enemy>()->MaxHealth = 1e6f;
    }
}

void PlaceTurrets(const content::RoadMapData& map) {
    for (int i = 0; i < kTurrets; ++i) {
        const auto type = static_cast<Turret::TurretType>(i % 5);
        engine::Instantiate(content::TurretTemplate(type, 2), map.buildNodes[static_cast<std::size_t>(i)],
                            engine::kIdentityRotation);
    }
}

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
        const content::RoadMapData map = HordeMap();
        content::PlaceNotifications();
        content::PlaceDamagePopUps();
        content::PlaceRoadMap(map, 1e9f);
        PlaceTurrets(map);
        PlaceHorde(map);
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
