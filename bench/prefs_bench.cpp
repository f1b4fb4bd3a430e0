// The cost of one committed progress-store write: SetInt of a changing value to one key, in a
// real file under the temporary folder, at each synchronous level. Wall time: the write waits for
// the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

void BM_PrefsStoreCommittedWrite(benchmark::State& state, engine::PrefsStore::Sync sync) {
    static int counter = 0;
    const fs::path folder = fs::temp_directory_path() / ("core-defense-prefs-bench-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(++counter));
    std::error_code error;
    fs::remove_all(folder, error);
    {
        engine::PrefsStore::Options options;
        options.sync = sync;
        const auto store = engine::PrefsStore::Open(folder, options);
        if (!store->IsPersistent()) {
            state.SkipWithError("the store could not open a file");
        } else {
            int value = 0;
            for (auto _ : state) {
                if (!store->SetInt("coins", ++value)) {
                    state.SkipWithError("a write failed");
                    break;
                }
            }
            state.SetItemsProcessed(state.iterations());
        }
    }
    fs::remove_all(folder, error);
}

BENCHMARK_CAPTURE(BM_PrefsStoreCommittedWrite, synchronous_normal, engine::PrefsStore::Sync::Normal)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PrefsStoreCommittedWrite, synchronous_full, engine::PrefsStore::Sync::Full)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
