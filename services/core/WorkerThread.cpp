// The backends' background thread.
#include "services/core/WorkerThread.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace services {

// Runs queued jobs one at a time on a single thread. Run adds a job and signals wake_, Loop takes
// it out and runs it with the mutex released, and the destructor sets stopping_ and joins once the
// queue is drained. thread_ is the last member declared, so the mutex, queue and flags exist
// before Loop touches them.
WorkerThread::WorkerThread() : thread_([this] { Loop(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WorkerThread::Run(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void WorkerThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Covers the time when the queue is already empty but its last job still runs; without it
        // WaitIdle would return too early.
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Online services: background job failed: ") + error.what());
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace services
