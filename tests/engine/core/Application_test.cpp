// Application facts, the main-thread queue and the clock's guard against slow frames.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Application;

// Drives engine frames by hand to check what waits for a frame and what a frame must refuse to do.
// Queued work and a quit request both stay pending until the next frame, so those tests look at
// the state before and after it. The link opener and the extra engine system refer to locals of
// their tests, so each is taken out again before its test ends.
class ApplicationTest : public testsupport::EngineTest {};

TEST_F(ApplicationTest, WorkerResultsRunOnTheMainThreadAtTheNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> delivered;
    bool onMainThread = true;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            engine::MainThreadQueue::Post([&, i] {
                onMainThread &= std::this_thread::get_id() == mainThread;
                delivered.push_back(i);
            });
    });
    // Joined first, so all three calls are queued and the empty list shows that they waited.
    worker.join();
    EXPECT_TRUE(delivered.empty()) << "nothing runs before the frame";
    Frame();
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMainThread);
}

TEST_F(ApplicationTest, OnlyWebLinksAreOpened) {
    std::vector<std::string> opened;
    // Stands in for the real opener, so no browser starts and the test sees exactly which links
    // got through.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("https://example.org/game");
    Application::OpenURL("file:///etc/passwd");
    Application::OpenURL("-n; rm -rf ~");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/game"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Refused to open a link that is not http or https: file:///etc/passwd"),
              1);
    Application::SetUrlOpener(nullptr);
}

TEST_F(ApplicationTest, QuitIsCarriedOutAtTheEndOfTheFrame) {
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(Application::isQuitting());
    Frame();
    EXPECT_TRUE(Application::isQuitting());
    const auto frames = engine::Time::frameCount();
    engine->RunFrames(5);
    // Five frames were asked for, and the count must not move at all.
    EXPECT_EQ(engine::Time::frameCount(), frames) << "a quitting application runs no more frames";
}

TEST_F(ApplicationTest, OfflineSwitchesTheNetworkOff) {
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetNetworkReachable(false);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::NotReachable);
}

TEST_F(ApplicationTest, ASlowFrameCannotMakeThePhysicsStepsSpiral) {
    struct StepCounter : engine::EngineSystem {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    } counter;
    engine->AddSystem(&counter);
    engine->Frame(5.0f);  // a five-second stall counts as the longest accepted frame
    // The stall counts as 1/3 s, which holds 16 whole steps; at that pace the full five seconds
    // would take 240 or more.
    EXPECT_EQ(counter.steps, 16);
    EXPECT_NEAR(engine::Time::time(), 1.0 / 3.0, 1e-6);
    // The engine was given a pointer to a local, so it must let go of it before the test returns.
    engine->RemoveSystem(&counter);
}

}  // namespace
