// Timing one frame of a benchmark both ways: the wall clock, and the processor time this thread
// was given. On a shared machine the wall clock also counts the time the core spent on other
// programs; the thread's own time is what the frame costs one core.
#pragma once

#include <chrono>
#include <ctime>

namespace bench {

class FrameClock {
public:
    void Start() {
        wallStart_ = std::chrono::steady_clock::now();
        cpuStart_ = ThreadSeconds();
    }
    void Stop() {
        wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        cpuSeconds_ += ThreadSeconds() - cpuStart_;
        ++frames_;
    }
    // Means over the frames timed so far, in milliseconds.
    double cpuMsPerFrame() const { return frames_ > 0 ? 1000.0 * cpuSeconds_ / frames_ : 0.0; }
    double wallMsPerFrame() const { return frames_ > 0 ? 1000.0 * wallSeconds_ / frames_ : 0.0; }

private:
    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
    }

    std::chrono::steady_clock::time_point wallStart_{};
    double cpuStart_ = 0.0;
    double wallSeconds_ = 0.0;
    double cpuSeconds_ = 0.0;
    int frames_ = 0;
};

}  // namespace bench
