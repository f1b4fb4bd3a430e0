// One background thread on which a backend does the work that may block (files, network), one job
// at a time in the order given, so a frame never waits on it. Results reach the game through
// tasks, whose continuations run on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

class WorkerThread {
public:
    WorkerThread();
    // Finishes every job already given, then stops the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Any thread. A job that throws is logged and the worker goes on.
    void Run(std::function<void()> job);
    // Blocks until every job given so far has run. For shutdown and tests, never inside a frame.
    void WaitIdle();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services
