// Routines and the game clock: waits in scaled time, the fixed step, and stopping with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Routine;

// Advances the engine by frames and checks when routines resume, how waits and fixed steps follow
// the time scale, and what ends a routine. StartCoroutine runs a body up to its first wait at
// once; later parts run inside Frame when the wait is over. Counter is the usual subject: partsRun
// shows that a body was entered, and ticks counts completed waits. A default frame lasts a
// thirtieth of a second, so 30 frames make one unscaled second.
class Counter : public engine::Component {
public:
    int ticks = 0;
    int partsRun = 0;

    Routine TickEverySecond() {
        ++partsRun;
        while (true) {
            co_await engine::WaitForSeconds(1.0f);
            ++ticks;
        }
    }
};

class RoutineTest : public testsupport::EngineTest {
protected:
    Counter* MakeCounter() { return GameObject::Create("Counter")->AddComponent<Counter>(); }
};

struct ScaleCase {
    float timeScale;
    int expectedTicks;  // after 3 s of frames
};

class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScaleTest, WaitForSecondsFollowsTheTimeScale) {
    engine->clock().SetTimeScale(GetParam().timeScale);
    Counter* counter = MakeCounter();
    counter->StartCoroutine(counter->TickEverySecond());
    EXPECT_EQ(counter->partsRun, 1) << "the first part runs at once";
    Frame(90);  // three unscaled seconds
    EXPECT_EQ(counter->ticks, GetParam().expectedTicks);
}

// At 1.9 the three seconds hold 5.7 s of game time, which is five whole waits. At 0 game time
// stands still and no wait ends.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{0.0f, 0}, ScaleCase{1.0f, 3}, ScaleCase{1.9f, 5}),
                         [](const auto& info) { return testsupport::CaseName("TimeScale", info.param.timeScale); });

struct FixedCase {
    float timeScale;
    int expectedSteps;  // in one unscaled second
};

class FixedStepTest : public RoutineTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, FixedStepsAreOwedByScaledTime) {
    struct StepCounter : engine::EngineSystem {
        int steps = 0;
        void OnFixedStep() override {
            ++steps;
            // During a fixed step the delta is the step length, whatever the frame length or time
            // scale.
            EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.02f);
        }
    } counter;
    engine->AddSystem(&counter);
    engine->clock().SetTimeScale(GetParam().timeScale);
    Frame(30);
    EXPECT_EQ(counter.steps, GetParam().expectedSteps);
    // After one unscaled second the game time equals the time scale.
    EXPECT_NEAR(engine::Time::time(), GetParam().timeScale, 1e-4);
    // The counter is a local of this test, so the engine must let go of it before it goes out of
    // scope.
    engine->RemoveSystem(&counter);
}

// Game time divided by the 0.02 s step: 1.0 / 0.02 = 50 and 1.9 / 0.02 = 95.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(FixedCase{0.0f, 0}, FixedCase{1.0f, 50}, FixedCase{1.9f, 95}),
                         [](const auto& info) { return testsupport::CaseName("TimeScale", info.param.timeScale); });

TEST_F(RoutineTest, AfterUpdateComesOnceAFrameAfterRoutinesAndBeforeLateFrameCalls) {
    std::vector<std::string> calls;
    struct Recorder : engine::EngineSystem, engine::FrameCallReceiver {
        std::vector<std::string>* calls = nullptr;
        // Negative until the hook runs, so a missing call can't pass for a real delta.
        float afterUpdateDelta = -1.0f;
        void OnFixedStep() override { calls->push_back("fixed"); }
        void OnAfterUpdate() override {
            calls->push_back("after");
            afterUpdateDelta = engine::Time::deltaTime();
        }
        void OnEngineUpdate() override { calls->push_back("update"); }
        void OnEngineLateUpdate() override { calls->push_back("late"); }
    } recorder;
    recorder.calls = &calls;
    struct Looper : engine::Component {
        std::vector<std::string>* calls = nullptr;
        Routine Run() {
            while (true) {
                co_await engine::NextFrame();
                calls->push_back("routine");
            }
        }
    };
    auto* looper = GameObject::Create("Looper")->AddComponent<Looper>();
    looper->calls = &calls;
    // Runs just to the first NextFrame, so no "routine" entry exists before the frame under test.
    looper->StartCoroutine(looper->Run());
    // The recorder is registered twice because its hooks come from two interfaces: the fixed step
    // and after-update as a system, update and late update as a frame receiver.
    engine->AddSystem(&recorder);
    engine->AddFrameReceiver(&recorder);
    engine->clock().SetTimeScale(2.0f);
    engine->Frame(0.03f);  // three fixed steps owed at twice the speed
    // The frame owes 0.03 * 2 = 0.06 s of game time, hence three steps of 0.02 s. The routine
    // resumes after the update call and before the after-update hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "fixed", "fixed", "update", "routine", "after", "late"}));
    EXPECT_FLOAT_EQ(recorder.afterUpdateDelta, 0.06f) << "the frame's scaled time";
    // The recorder is a local, so it must leave both lists before the test returns.
    engine->RemoveFrameReceiver(&recorder);
    engine->RemoveSystem(&recorder);
}

TEST_F(RoutineTest, NextFrameAndWaitUntilResumeOnLaterFrames) {
    struct Stepper : engine::Component {
        std::vector<std::uint64_t> frames;
        bool gate = false;
        Routine Run() {
            frames.push_back(engine::Time::frameCount());
            co_await engine::NextFrame();
            frames.push_back(engine::Time::frameCount());
            co_await engine::WaitUntil([this] { return gate; });
            frames.push_back(engine::Time::frameCount());
        }
    };
    // Moves the frame count to 1, the number the routine's first part records.
    Frame();
    auto* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
    engine::Coroutine running = stepper->StartCoroutine(stepper->Run());
    // Frames 2 to 4. NextFrame resumes in frame 2, then the closed gate holds the routine through
    // 3 and 4.
    Frame(3);
    // Opened between frames, so frame 5 is the first to find the condition true. The body ends
    // there and the handle stops reporting a running routine.
    stepper->gate = true;
    Frame(2);
    EXPECT_EQ(stepper->frames, (std::vector<std::uint64_t>{1, 2, 5}));
    EXPECT_FALSE(running.IsRunning());
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    Counter* counter = MakeCounter();
    counter->StartCoroutine(counter->TickEverySecond());
    // One frame more than a second, so the first wait is surely over and the second far from it.
    Frame(31);
    EXPECT_EQ(counter->ticks, 1);
    counter->gameObject().SetActive(false);
    counter->gameObject().SetActive(true);
    // Two more seconds, in which a routine that had survived the deactivation would have ticked
    // again.
    Frame(60);
    EXPECT_EQ(counter->ticks, 1) << "deactivation ends the routine for good";

    counter->StartCoroutine(counter->TickEverySecond());
    // Just the new routine counts; the one ended by the deactivation is gone.
    EXPECT_EQ(engine->routines().RunningCount(), 1u);
    engine::Object::Destroy(&counter->gameObject());
    // The destroy is deferred, so its routine ends with this frame.
    Frame();
    EXPECT_EQ(engine->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
    Counter* counter = MakeCounter();
    counter->gameObject().SetActive(false);
    EXPECT_FALSE(counter->StartCoroutine(counter->TickEverySecond()));
    // Not even the part before the first wait has run: calling TickEverySecond only creates the
    // routine, and the refused start never enters it.
    EXPECT_EQ(counter->partsRun, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, AChildRoutineIsAwaitedAndAFailingRoutineIsLogged) {
    struct Parent : engine::Component {
        std::vector<std::string> steps;
        Routine Child() {
            steps.push_back("child");
            co_await engine::WaitForSeconds(0.5f);
            steps.push_back("child done");
        }
        Routine Run() {
            // Runs the child's first part, then holds this routine until the child has finished,
            // after 0.5 s or about 15 of the 30 frames.
            co_await Child();
            steps.push_back("parent");
            // Ends the routine. The message goes to the log and the running count drops to zero,
            // while Frame itself returns normally.
            throw std::runtime_error("out of ammunition");
        }
    };
    auto* parent = GameObject::Create("Parent")->AddComponent<Parent>();
    parent->StartCoroutine(parent->Run());
    Frame(30);
    EXPECT_EQ(parent->steps, (std::vector<std::string>{"child", "child done", "parent"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of ammunition"));
    EXPECT_EQ(engine->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineEndsOneRoutine) {
    Counter* counter = MakeCounter();
    engine::Coroutine first = counter->StartCoroutine(counter->TickEverySecond());
    counter->StartCoroutine(counter->TickEverySecond());
    counter->StopCoroutine(first);
    Frame(31);
    // Both routines share this counter, so two live ones would have made it 2.
    EXPECT_EQ(counter->ticks, 1);
}

}  // namespace

namespace {

TEST_F(RoutineTest, StoppingManyRoutinesOfOneOwnerStopsEveryOne) {
    Counter* first = MakeCounter();
    Counter* second = MakeCounter();
    for (int i = 0; i < 4; ++i) first->StartCoroutine(first->TickEverySecond());
    second->StartCoroutine(second->TickEverySecond());
    first->StopAllCoroutines();
    // The four of the first owner are gone and the second owner's routine is untouched.
    EXPECT_EQ(engine->routines().RunningCount(), 1u);
    // Clear now faces routines of both owners, three and one, and must end them all.
    for (int i = 0; i < 3; ++i) first->StartCoroutine(first->TickEverySecond());
    engine->routines().Clear();
    EXPECT_EQ(engine->routines().RunningCount(), 0u);
}

}  // namespace
