// Making every game sound from scratch, as the first template that needs one does once a run.
#include <benchmark/benchmark.h>

#include "content/audio/SoundBank.h"

namespace {

void BM_MakeAllSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::SoundBank::MakeAll());
    state.SetLabel("the whole set");
}
BENCHMARK(BM_MakeAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
