// Costs of the presentation services in a busy wave: a frame of the tween runner with a thousand
// tweens, HUD pulses made and finished every frame, mixing 32 voices for the sound device, a frame
// of 500 zombie animators, and curve evaluation. Heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Times the engine's per-frame services, with one benchmark for each kind of load. Apart from the
// curve benchmark, which needs no engine, each one builds its own Engine, fills it with objects,
// reads the allocation counter just before its timed loop and hands that reading to
// CountAllocations afterwards, so set-up allocations stay out of the result. The tween, pulse and
// audio benchmarks also run untimed frames first, so that start-up work is not measured. Frames
// advance by the same fixed step, which keeps the game time simulated per iteration independent of
// the machine's speed.
constexpr float kFrame = 1.0f / 30.0f;

// Call this after the timed loop, when state.iterations() holds the number of passes run. Both
// sides are cast to double before dividing, so rare allocations still show: 5 over 1000 iterations
// gives 0.005, not 0.
void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(testsupport::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_TweenFrame1000(benchmark::State& state) {
    engine::Engine engine;
    std::vector<float> values(1000, 0.0f);
    // The lambdas keep references to the vector's elements, so it is sized up front and must not
    // grow while the tweens run.
    for (float& v : values)
        engine::TweenTo([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f).SetLoops(-1);
    engine.Frame(kFrame);
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) engine.Frame(kFrame);
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenFrame1000);

// Eight kills a frame, each pulsing the counter: a sequence whose scale-up makes the scale-down.
void BM_HudPulsesPerFrame(benchmark::State& state) {
    engine::Engine engine;
    auto* icon = engine::GameObject::Create("ZombieIcon");
    // Held as a Ref and copied into the completion callback, which runs in a later frame than the
    // one that made it.
    engine::Ref<engine::Transform> target(&icon->transform());
    auto frame = [&] {
        for (int i = 0; i < 8; ++i)
            engine::Sequence::Create().Append(engine::TweenScale(*target, engine::Vector3(2.0f), 0.5f)
                                                  .SetEase(engine::Ease::OutFlash)
                                                  .OnComplete([target] { engine::TweenScale(*target, engine::Vector3(1.0f), 0.5f); }));
        engine.Frame(kFrame);
    };
    // Scaling up and then down takes about 0.5 s + 0.5 s, or 30 frames, so after 60 frames as many
    // pulses finish as start, with roughly 8 * 30 = 240 in flight.
    for (int i = 0; i < 60; ++i) frame();  // warm the pool
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) frame();
    CountAllocations(state, before);
}
BENCHMARK(BM_HudPulsesPerFrame);

void BM_Mix32Voices(benchmark::State& state) {
    engine::Engine engine;
    auto clip = engine::AudioClip::NoiseBurst("Groan", 2.0f, 0.3f);
    for (int i = 0; i < 32; ++i) {
        auto* source = engine::GameObject::Create("Zombie")->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        // Pitches run from 0.80 to 1.11, so no two voices step through the shared clip at the same
        // rate.
        source->pitch = 0.8f + 0.01f * static_cast<float>(i);
        source->Play();
    }
    // The game frame publishes the sources; the loop below then calls only the mixer, leaving
    // game-thread work out of the timing.
    engine.Frame(kFrame);
    auto& mixer = engine.Service<engine::AudioMixer>();
    // Two channels of 512 frames, about 10.7 ms of sound at 48000 Hz.
    std::vector<float> buffer(2 * 512);
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) {
        mixer.Mix(buffer.data(), 512, 48000);
        benchmark::DoNotOptimize(buffer.data());
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 512 * 32);
}
BENCHMARK(BM_Mix32Voices);

// The game thread's share: a frame that moves 32 sources on and publishes them.
void BM_AudioFrame32Sources(benchmark::State& state) {
    engine::Engine engine;
    auto clip = engine::AudioClip::Tone("Hum", 220.0f, 2.0f);
    for (int i = 0; i < 32; ++i) {
        auto* source = engine::GameObject::Create("Turret")->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->Play();
    }
    engine.Frame(kFrame);
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) engine.Frame(kFrame);
    CountAllocations(state, before);
}
BENCHMARK(BM_AudioFrame32Sources);

void BM_AnimatorFrame500(benchmark::State& state) {
    engine::Engine engine;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Forward", engine::AnimatorParameterType::Float);
    controller->AddParameter("isAttack", engine::AnimatorParameterType::Trigger);
    controller->AddParameter("isDeath", engine::AnimatorParameterType::Trigger);
    controller->AddState("Walk", 1.0f, true);
    controller->AddState("Attack", 0.6f);
    controller->AddState("Death", 2.0f);
    controller->AddTransition({"Walk", "Attack", {{engine::AnimatorConditionMode::If, "isAttack"}}});
    controller->AddTransition({"Attack", "Walk", {}, true, 1.0f});
    controller->AddTransition({"", "Death", {{engine::AnimatorConditionMode::If, "isDeath"}}});
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        animators.push_back(engine::GameObject::Create("Zombie")->AddComponent<engine::Animator>());
        animators.back()->SetController(controller);
    }
    int frame = 0;
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) {
        for (engine::Animator* a : animators) a->SetFloat("Forward", 3.5f);
        // One animator in turn is triggered each frame. An attack lasts 0.6 s, about 18 frames, so
        // some 18 of the 500 are attacking at once, and each has long finished before its turn
        // returns 500 frames later.
        animators[static_cast<std::size_t>(frame++ % 500)]->SetTrigger("isAttack");
        engine.Frame(kFrame);
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_AnimatorFrame500);

void BM_CurveEvaluate(benchmark::State& state) {
    engine::AnimationCurve curve;
    for (int i = 0; i < 8; ++i) curve.AddKey({static_cast<float>(i), static_cast<float>(i % 3), 0.5f, -0.5f});
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        // Keys sit at 0 to 7, so running on to 7.5 also times reads past the last key; the small
        // step gives about 77 reads per segment.
        t = t > 7.5f ? 0.0f : t + 0.013f;
    }
}
BENCHMARK(BM_CurveEvaluate);

}  // namespace
