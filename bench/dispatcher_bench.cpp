// A dispatcher pass over 10,000 callbacks, beside a plain loop over std::function of the same
// size, in the same run; with the heap allocations of a pass counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "game/session/CallbackList.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Times the same 10,000 member calls through two routes, a CallbackList and a vector of
// std::function. Both routes end in EventUpdate on the same Subscriber objects, so the difference
// between them is the cost of dispatch. The three benchmarks share one Fixture, built on first use
// and kept until the program exits.
constexpr int kCallbacks = 10000;

struct Subscriber {
    int calls = 0;
    // DoNotOptimize makes the compiler carry out each increment, so neither loop can be folded
    // away.
    void EventUpdate() { benchmark::DoNotOptimize(++calls); }
};

struct Fixture {
    // Must keep its size once the constructor has run: the list and the lambdas hold the addresses
    // of these elements, and a reallocation would leave them dangling.
    std::vector<Subscriber> subscribers = std::vector<Subscriber>(kCallbacks);
    UpdateManagerLibrary::CallbackList list;
    std::vector<std::function<void()>> functions;

    Fixture() {
        functions.reserve(kCallbacks);
        for (Subscriber& s : subscribers) {
            list.Add(UpdateManagerLibrary::MakeCallback<&Subscriber::EventUpdate>(&s));
            functions.emplace_back([&s] { s.EventUpdate(); });
        }
    }
    void PlainLoop() {
        for (const auto& f : functions) f();
    }
};

// Hands out a reference because a copied Fixture would still call the subscribers of the first
// one.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_DispatcherPass(benchmark::State& state) {
    Fixture& f = Shared();
    // Read after Shared(), so building the fixture is not counted even when this benchmark is the
    // first to run.
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) f.list.Invoke();
    state.counters["allocs_per_pass"] =
        static_cast<double>(testsupport::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCallbacks);
}
BENCHMARK(BM_DispatcherPass);

void BM_StdFunctionLoop(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.PlainLoop();
    state.SetItemsProcessed(state.iterations() * kCallbacks);
}
BENCHMARK(BM_StdFunctionLoop);

// Both in turn, block by block, so machine drift hits both alike; reports dispatcher / baseline.
void BM_DispatcherOverStdFunction(benchmark::State& state) {
    Fixture& f = Shared();
    using Clock = std::chrono::steady_clock;
    Clock::duration dispatcher{}, baseline{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Eight passes make 80,000 calls between clock reads, which keeps the cost of reading the
        // clock small beside the work.
        for (int i = 0; i < 8; ++i) f.list.Invoke();
        auto t1 = Clock::now();
        for (int i = 0; i < 8; ++i) f.PlainLoop();
        auto t2 = Clock::now();
        dispatcher += t1 - t0;
        baseline += t2 - t1;
    }
    // Below 1 the dispatcher is the faster of the two; 0.5 would mean half the time of the plain
    // loop.
    state.counters["ratio"] = std::chrono::duration<double>(dispatcher).count() /
                              std::chrono::duration<double>(baseline).count();
}
BENCHMARK(BM_DispatcherOverStdFunction);

}  // namespace
