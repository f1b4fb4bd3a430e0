// Tasks of the online services: continuations run on the main thread, from the main-thread
// queue, never inside the call that registers them.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "services/core/Task.h"

namespace {

using services::Task;
using services::TaskSource;
using services::TaskStatus;

// Checks how a TaskSource hands its result to a Task: the source ends the task once, and a
// continuation then sits in MainThreadQueue until a Drain. That queue is shared by the process, so
// the fixture empties it before and after each test; a continuation left behind would hold
// references to the locals of a test that has returned.
class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    void TearDown() override { engine::MainThreadQueue::Clear(); }
};

TEST_F(TaskTest, ContinuationOfAnEndedTaskWaitsForTheNextDrain) {
    const Task<int> task = Task<int>::FromResult(7);
    int seen = 0;
    task.ContinueWith([&](const Task<int>& done) { seen = done.Result(); });
    EXPECT_EQ(seen, 0) << "ran inside ContinueWith";
    EXPECT_EQ(engine::MainThreadQueue::Pending(), 1u);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(seen, 7);
}

TEST_F(TaskTest, ContinuationOfATaskEndedOnAWorkerRunsOnTheMainThread) {
    TaskSource<int> source;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // Registered while the task is still open, so it is the worker's SetResult that queues it.
    source.task().ContinueWith([&](const Task<int>&) { ranOn = std::this_thread::get_id(); });
    std::thread worker([&] { source.SetResult(3); });
    worker.join();
    // The default id means no thread: a continuation run on the worker would have left its id here
    // by the join.
    EXPECT_EQ(ranOn, std::thread::id()) << "ran on the worker";
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(TaskTest, ContinuationRegisteredInsideAContinuationWaitsForTheNextDrain) {
    const Task<int> task = Task<int>::FromResult(1);
    std::vector<int> order;
    task.ContinueWith([&](const Task<int>& done) {
        order.push_back(1);
        // Added while the queue is being drained. The task has already ended, yet the entry is
        // kept for a later drain, so a chain of continuations cannot hold up a single one.
        done.ContinueWith([&](const Task<int>&) { order.push_back(2); });
    });
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(order, std::vector<int>{1});
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// Registering on the main thread while workers end the tasks: every continuation runs exactly once,
// whichever side comes first.
TEST_F(TaskTest, NoContinuationIsLostWhenATaskEndsWhileOneIsRegistered) {
    constexpr int kTasks = 2000;
    std::vector<TaskSource<int>> sources(kTasks);
    // Both loops walk the sources in the same order, so registering and ending can meet on the
    // same task.
    std::thread worker([&] {
        for (auto& source : sources) source.SetResult(1);
    });
    int runs = 0;
    for (auto& source : sources) source.task().ContinueWith([&](const Task<int>& done) { runs += done.Result(); });
    // After the join every task has ended and has its continuation, so one drain must run them
    // all. Each adds 1: a lost one leaves runs below 2000, a doubled one lifts it above.
    worker.join();
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(runs, kTasks);
}

TEST_F(TaskTest, OnlyTheFirstEndCounts) {
    TaskSource<int> source;
    EXPECT_FALSE(source.task().IsCompleted());
    services::ServiceError failure;
    failure.source = services::ErrorSource::Auth;
    failure.code = 17;
    failure.message = "refused";
    EXPECT_TRUE(source.SetFailure(failure));
    EXPECT_FALSE(source.SetResult(5));
    EXPECT_FALSE(source.SetCancelled());
    const Task<int> task = source.task();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    // A failed task still answers Result(), with 0 for an int, so a caller needs IsFaulted() to
    // tell it from a real 0.
    EXPECT_EQ(task.Result(), 0);
    ASSERT_NE(task.Failure(), nullptr);
    ASSERT_NE(task.Failure()->FirstInner(), nullptr);
    EXPECT_EQ(task.Failure()->FirstInner()->source, services::ErrorSource::Auth);
    EXPECT_EQ(task.Failure()->FirstInner()->code, 17);
    EXPECT_EQ(task.Failure()->FirstInner()->message, "refused");
}

TEST_F(TaskTest, ACancelledTaskIsCompletedWithoutResultOrFailure) {
    const Task<int> task = Task<int>::FromCancellation();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_EQ(task.Failure(), nullptr);
}

}  // namespace
