// The main-thread queue.
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Collects tasks from any thread under a mutex and runs them in batches on the draining thread.
// Two vectors trade places at each drain, so their capacity is reused.
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    std::vector<std::function<void()>> running;  // reused between drains
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

void MainThreadQueue::Drain() {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        if (q.tasks.empty()) return;
        // The last drain left running empty, so tasks starts empty again.
        q.running.swap(q.tasks);
    }
    // Runs without the lock, so a task may call Post; what it posts waits for the next drain.
    for (auto& task : q.running) {
        try {
            task();
        } catch (const std::exception& error) {
            Log::Error(std::string("Main-thread task failed: ") + error.what());
        }
    }
    q.running.clear();
}

std::size_t MainThreadQueue::Pending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.tasks.size();
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.tasks.clear();
}

}  // namespace engine
