// Hands results of background work to the main thread: a worker posts a task, the engine runs
// it between frames, before any game state is touched that frame.
#pragma once

#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Any thread.
    static void Post(std::function<void()> task);
    // Main thread: runs every task posted so far, in posting order. A failing task is logged.
    static void Drain();
    static std::size_t Pending();
    static void Clear();
};

}  // namespace engine
