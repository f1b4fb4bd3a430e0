// The local realtime database with many players: one committed children update of a player's
// record (the push after sign-in), and the start-up read of the whole tree with a walk over every
// player's record (what the leaderboard screen does). Wall time: writes wait for the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "services/database/LocalDatabase.h"

namespace {

namespace fs = std::filesystem;

// Waits for a task ended on the database's worker; false if it failed.
template <class T>
bool Wait(const services::Task<T>& task) {
    while (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    return task.IsSucceeded();
}

// A database in a fresh folder holding `players` records under "Users" and "LeaderBoard".
struct FilledDatabase {
    explicit FilledDatabase(int players) {
        static int counter = 0;
        folder = fs::temp_directory_path() /
                 ("core-defense-services-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code error;
        fs::remove_all(folder, error);
        database = std::make_shared<services::LocalDatabase>(folder);
        nlohmann::json users = nlohmann::json::object();
        nlohmann::json board = nlohmann::json::object();
        for (int i = 0; i < players; ++i) {
            const std::string id = "player-" + std::to_string(i);
            users[id] = {{"Email", id + "@example.org"}, {"PlayerLevel", std::to_string(i % 40)}, {"PlayerName", id}};
            board[id] = {{"Map1", std::to_string(i % 30)}, {"PlayerName", id}};
        }
        ok = Wait(database->Root().SetValue({{"Users", users}, {"LeaderBoard", board}}));
    }
    ~FilledDatabase() {
        database.reset();
        std::error_code error;
        fs::remove_all(folder, error);
        engine::MainThreadQueue::Clear();
    }

    fs::path folder;
    std::shared_ptr<services::LocalDatabase> database;
    bool ok = false;
};

void BM_LocalDatabaseChildrenUpdate(benchmark::State& state) {
    FilledDatabase filled(static_cast<int>(state.range(0)));
    if (!filled.ok) state.SkipWithError("the database could not be filled");
    const auto player = filled.database->Reference("Users/player-7");
    int level = 0;
    for (auto _ : state) {
        if (!Wait(player.UpdateChildren({{"PlayerLevel", std::to_string(++level)}, {"PlayerCurrentXP", "12.5"}}))) {
            state.SkipWithError("an update failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocalDatabaseChildrenUpdate)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LocalDatabaseWholeTreeRead(benchmark::State& state) {
    FilledDatabase filled(static_cast<int>(state.range(0)));
    if (!filled.ok) state.SkipWithError("the database could not be filled");
    for (auto _ : state) {
        const auto read = filled.database->Root().GetValue();
        if (!Wait(read)) {
            state.SkipWithError("a read failed");
            break;
        }
        int listed = 0;
        for (const services::DataSnapshot& entry : read.Result().Child("LeaderBoard").children())
            listed += entry.HasChild("PlayerName") ? 1 : 0;
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LocalDatabaseWholeTreeRead)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
