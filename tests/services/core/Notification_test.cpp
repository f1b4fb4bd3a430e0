// Notifications of the online services: handlers in subscription order, an unsubscribed handler
// is not called again (even during a raise), a posted raise waits for the main thread.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "services/core/Notification.h"

namespace {

// Exercises Notification both ways: Raise calls the handlers at once, while Post leaves the call
// to the next MainThreadQueue::Drain. The queue is shared by the whole process, so the tests that
// post clear it first.
TEST(ServiceNotification, AHandlerUnsubscribedDuringARaiseIsNotCalled) {
    services::Notification<int> changed;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference; the id is stored only
    // after that handler is subscribed.
    services::Notification<int>::Subscription second = 0;
    changed.Subscribe([&](const int& value) {
        calls.push_back(value);
        changed.Unsubscribe(second);
    });
    second = changed.Subscribe([&](const int& value) { calls.push_back(-value); });
    changed.Raise(1);
    changed.Raise(2);
    // Raise(1) records 1 and removes the second handler before its turn, so -1 never appears;
    // Raise(2) records 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(changed.Unsubscribe(second));
}

TEST(ServiceNotification, APostFromAWorkerIsRaisedAtTheNextDrainOnTheMainThread) {
    engine::MainThreadQueue::Clear();
    services::Notification<> changed;
    std::thread::id ranOn;
    changed.Subscribe([&] { ranOn = std::this_thread::get_id(); });
    std::thread worker([&] { changed.Post(); });
    worker.join();
    // A default id stands for no thread, so the handler has not run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ServiceNotification, APostOutlivingTheNotificationDoesNothing) {
    engine::MainThreadQueue::Clear();
    int calls = 0;
    {
        services::Notification<> changed;
        changed.Subscribe([&] { ++calls; });
        changed.Post();
    }
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);
}

}  // namespace
