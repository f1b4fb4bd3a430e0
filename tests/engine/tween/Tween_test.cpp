// Tweens and sequences: timing, easing, joins, loops, callbacks, killing, owners and the pool.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::LogLevel;
using engine::Sequence;
using engine::Vector2;
using engine::Vector3;

// Frame() without a step length advances 1/30 s, which the expected numbers below rest on: 15
// frames are half a second and 30 are one.
class TweenTest : public testsupport::EngineTest {
protected:
    // The tween keeps a reference to the value and writes to it on later frames, so the variable
    // must outlive the tween. The ease is Linear unless given, which makes the expected values
    // plain fractions of the time.
    engine::Tween FloatTween(float& value, float end, float seconds, Ease ease = Ease::Linear) {
        return engine::TweenTo([&value] { return value; }, [&value](float v) { value = v; }, end, seconds).SetEase(ease);
    }
    engine::TweenRunner& runner() { return engine::Engine::Current().Service<engine::TweenRunner>(); }
};

TEST_F(TweenTest, ATweenMovesItsValueInScaledTimeAndCompletesOnce) {
    float value = 2.0f;
    int completions = 0;
    engine::Tween tween = FloatTween(value, 4.0f, 1.0f).OnComplete([&] { ++completions; });
    // Half of the one second has passed: 2 + 0.5 * (4 - 2) = 3.
    Frame(15);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    // With the time scale at zero the frames still run but the tween gets no time, so it waits
    // where it is.
    engine::Time::SetTimeScale(0.0f);
    Frame(30);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
    // 15 + 14 = 29 of the 30 frames needed. The tween must still be playing here and finish on the
    // very next frame.
    Frame(14);
    EXPECT_TRUE(tween.isActive());
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.isActive());
    tween.Kill(true);  // a finished tween is gone: nothing runs again
    Frame(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, VectorsTakeTheirStartFromTheGetterAtTheFirstStepAndTheDefaultEase) {
    auto* icon = engine::GameObject::Create("ZombieIcon");
    icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::TweenScale(icon->transform(), {3.0f, 2.0f, 1.0f}, 0.5f);  // default: OutQuad
    icon->transform().SetLocalScale({1.0f, 0.0f, 1.0f});               // still before its first step
    Vector2 anchored{0.0f, 0.0f};
    engine::TweenTo([&] { return anchored; }, [&](const Vector2& v) { anchored = v; }, Vector2{500.0f, 0.0f}, 1.0f)
        .SetEase(Ease::InFlash);
    // After 0.5 s the scale tween has arrived. The other is at half of its time, where InFlash
    // gives 0.5 * 0.5 = 0.25, and a quarter of 500 is 125.
    Frame(15);
    EXPECT_NEAR(icon->transform().localScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(icon->transform().localScale().y, 2.0f, 1e-5f);
    EXPECT_NEAR(anchored.x, 125.0f, 1e-2f);  // half the time, a quarter of the way
    Frame(15);
    EXPECT_FLOAT_EQ(anchored.x, 500.0f);

    // The default applies to tweens made without an ease. Halfway from 3 to 1 is 2 with Linear;
    // OutQuad would already be at 1.5.
    runner().defaultEase = Ease::Linear;
    engine::TweenScale(icon->transform(), {1.0f, 1.0f, 1.0f}, 1.0f);
    Frame(15);
    EXPECT_NEAR(icon->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(icon->transform().localScale().y, 1.5f, 1e-4f);
}

TEST_F(TweenTest, AppendedTweensFollowEachOtherAndJoinedOnesRunTogether) {
    // The start wave button flying in: a move appended, a scale joined, then a short settle.
    float move = 0.0f, scale = 0.1f, settle = 0.0f;
    std::vector<std::string> events;
    Sequence sequence = Sequence::Create();
    // The timeline is: move and scale from 0 to 1.5 s, the callback at 1.5, a pause until 2.0, the
    // settle until 3.0. Join starts at the same time as the tween appended before it, so it adds
    // nothing to the length.
    sequence.Append(FloatTween(move, 300.0f, 1.5f))
        .Join(FloatTween(scale, 1.0f, 1.5f))
        .AppendCallback([&] { events.push_back("arrived"); })
        .AppendInterval(0.5f)
        .Append(FloatTween(settle, 1.0f, 1.0f).OnComplete([&] { events.push_back("settled"); }))
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.duration(), 3.0f);
    // A third of 1.5 s: the move is at 300 / 3 = 100 and the scale at 0.1 + 0.9 / 3 = 0.4.
    Frame(15);
    EXPECT_NEAR(move, 100.0f, 1e-3f);
    EXPECT_NEAR(scale, 0.4f, 1e-5f);
    EXPECT_EQ(settle, 0.0f);
    Frame(30);
    EXPECT_FLOAT_EQ(move, 300.0f);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"arrived"});
    Frame(30);  // 2.5 s: half way through the settle
    EXPECT_NEAR(settle, 0.5f, 1e-4f);
    Frame(15);
    // On the last frame the inner tween completes before the sequence that holds it.
    EXPECT_EQ(events, (std::vector<std::string>{"arrived", "settled", "done"}));
    EXPECT_FALSE(sequence.isActive());
    Frame(30);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenTest, ABigFrameStepPlaysEverythingItPassesInTimelineOrder) {
    std::vector<std::string> events;
    float a = 0.0f, b = 0.0f;
    Sequence sequence = Sequence::Create();
    // The later tween is inserted first on purpose. Its span is 0.15 to 0.25 s and the other's 0
    // to 0.1 s, so the events must follow timeline time and not the order of the calls. The
    // callback goes to the end, at 0.25 s.
    sequence.Insert(0.15f, FloatTween(b, 1.0f, 0.1f).OnComplete([&] { events.push_back("b"); }))
        .Insert(0.0f, FloatTween(a, 1.0f, 0.1f).OnComplete([&] { events.push_back("a"); }))
        .AppendCallback([&] { events.push_back("end"); });
    // One step of 0.3 s jumps over the whole timeline, and still nothing in it may be skipped.
    engine->Frame(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "end"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValue) {
    float value = 0.0f;
    int completions = 0;
    // Three loops of 0.5 s take 45 frames. OnComplete runs once, after the last loop, not at the
    // end of each.
    FloatTween(value, 1.0f, 0.5f).SetLoops(3).OnComplete([&] { ++completions; });
    Frame(24);  // 0.8 s: 0.3 s into the second loop
    EXPECT_NEAR(value, 0.6f, 1e-4f);
    Frame(21);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, 1.0f);

    int callbacks = 0, sequenceDone = 0;
    float pulse = 0.0f;
    // No handle is kept, and the sequence plays on all the same: the runner keeps it going, not
    // the Sequence object.
    Sequence::Create()
        .Append(FloatTween(pulse, 1.0f, 0.2f))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2)
        .OnComplete([&] { ++sequenceDone; });
    // One loop lasts 6 frames, so 9 frames are one loop and a half. The callback belongs to the
    // timeline and runs in each loop, whereas OnComplete waits for the end of both.
    Frame(9);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(pulse, 0.5f, 1e-4f);  // second loop, from the start value again
    Frame(3);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(sequenceDone, 1);
}

TEST_F(TweenTest, KillStopsWithoutCallbacksUnlessAskedToComplete) {
    float a = 0.0f, b = 0.0f;
    int aDone = 0, bDone = 0;
    engine::Tween first = FloatTween(a, 10.0f, 1.0f).OnComplete([&] { ++aDone; });
    engine::Tween second = FloatTween(b, 10.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++bDone; });
    Frame(3);
    first.Kill();
    // Completing puts the value at its end even for a tween that loops forever, and runs
    // OnComplete. The second call finds nothing left to stop, so the count stays at 1.
    second.Kill(true);
    second.Kill(true);
    EXPECT_FALSE(first.isActive());
    Frame(30);
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    EXPECT_EQ(aDone, 0);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_EQ(bDone, 1);

    float c = 0.0f;
    std::vector<std::string> events;
    Sequence sequence = Sequence::Create();
    sequence.Append(FloatTween(c, 1.0f, 1.0f))
        .AppendCallback([&] { events.push_back("callback"); })
        .OnComplete([&] { events.push_back("done"); });
    Frame();
    // Only one frame has played. Completing a sequence runs through the rest of its timeline, so
    // the callback still comes, and comes before OnComplete.
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "done"}));
}

TEST_F(TweenTest, ADestroyedOwnerStopsItsTweenSilently) {
    auto* button = engine::GameObject::Create("StartWaveButton");
    int calls = 0;
    float anchored = 0.0f;
    Sequence sequence = Sequence::Create();
    // Only the scale tween is tied to the button. The joined one works on a plain float, yet it is
    // part of the sequence and has to stop with it.
    sequence.Append(engine::TweenScale(button->transform(), {0.1f, 0.1f, 0.0f}, 1.5f))
        .Join(FloatTween(anchored, 500.0f, 1.5f))
        .OnComplete([&] { ++calls; });
    engine::Tween alone = engine::TweenLocalMove(button->transform(), {1.0f, 2.0f, 3.0f}, 1.0f).OnComplete([&] { ++calls; });
    Frame(10);
    const float seen = anchored;
    // The value was noted just before this. The frame that follows must not move it any more, nor
    // call OnComplete or log anything.
    engine::Object::Destroy(button);
    Frame();
    EXPECT_FALSE(sequence.isActive());
    EXPECT_FALSE(alone.isActive());
    Frame(60);
    EXPECT_EQ(anchored, seen);  // the joined tween stopped with the sequence
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenTest, FailingGameCodeStopsOnlyItsOwnTween) {
    float good = 0.0f;
    FloatTween(good, 1.0f, 0.5f);
    // The setter works for small values and throws above 0.3, so the failure comes in the middle
    // of a running tween while another one plays beside it.
    engine::Tween bad = engine::TweenTo([] { return 0.0f; }, [](float v) { if (v > 0.3f) throw std::runtime_error("no panel"); },
                                        1.0f, 0.5f, {});
    Frame(15);
    EXPECT_FLOAT_EQ(good, 1.0f);
    EXPECT_FALSE(bad.isActive());
    // A count of exactly one shows that the setter isn't called again on the frames that remain.
    EXPECT_EQ(log.Count(LogLevel::Error, "A tween's setter failed: no panel; the tween is stopped."), 1);
}

TEST_F(TweenTest, ASequenceTakesNothingOnceItHasStarted) {
    float a = 0.0f, late = 0.0f, forever = 0.0f;
    engine::Tween running = FloatTween(a, 1.0f, 1.0f);
    Sequence sequence = Sequence::Create().AppendInterval(1.0f);
    // This one frame gives both the tween and the sequence their first step; from here on neither
    // can be joined up any more.
    Frame();
    // A refused tween isn't lost: it plays by itself and reaches 1 after its 0.5 s, within the 15
    // frames below.
    sequence.Append(FloatTween(late, 1.0f, 0.5f));
    Sequence fresh = Sequence::Create();
    fresh.Append(running);                                       // already stepped
    fresh.Append(FloatTween(forever, 1.0f, 1.0f).SetLoops(-1));  // forever
    Frame(15);
    EXPECT_NEAR(late, 1.0f, 1e-5f);  // refused, so it ran on its own
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence: it has started and takes no more tweens"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence: the tween has already started"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence: the tween loops forever"));
}

TEST_F(TweenTest, AHudPulseOnEveryKillAllocatesNothingOnceThePoolIsWarm) {
    auto* icon = engine::GameObject::Create("ZombieIcon");
    engine::Ref<engine::Transform> target(&icon->transform());
    // Grows to 2 in half a second, then the completion starts a second tween back to 1. A pulse
    // thus lasts about 30 frames, and with a new one every 4 frames several overlap.
    auto pulse = [target] {
        Sequence s = Sequence::Create();
        s.Append(engine::TweenScale(*target, {2.0f, 2.0f, 2.0f}, 0.5f)
                     .SetEase(Ease::OutFlash)
                     .OnComplete([target] { engine::TweenScale(*target, {1.0f, 1.0f, 1.0f}, 0.5f).SetEase(Ease::InFlash); }));
    };
    // 40 frames are longer than one whole pulse, so by the end the pool has already held as many
    // tweens as the steady state needs.
    for (int i = 0; i < 40; ++i) {  // warm-up: a kill every 4 frames
        if (i % 4 == 0) pulse();
        Frame();
    }
    // Counting starts here, so the allocations made during the warm-up are left out.
    testsupport::AllocationScope scope;
    for (int i = 0; i < 120; ++i) {
        if (i % 4 == 0) pulse();
        Frame();
    }
    EXPECT_EQ(scope.Count(), 0u);
    // The last pulse starts at i = 116 and needs about 30 frames. After 60 more, the runner must
    // have no tween left playing.
    Frame(60);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.0f);
    EXPECT_EQ(runner().playingCount(), 0);
}

}  // namespace
