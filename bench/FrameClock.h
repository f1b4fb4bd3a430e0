// Timing one frame of a benchmark both ways: the wall clock, and the processor time this thread
// was given. On a shared machine the wall clock also counts the time the core spent on other
// programs; the thread's own time is what the frame costs one core.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace bench {

class FrameClock {
public:
    // Room for the frames to be timed, so that timing allocates nothing in the timed frames.
    void Reserve(std::size_t frames) { cpuFrames_.reserve(frames); }
    void Start() {
        wallStart_ = std::chrono::steady_clock::now();
        cpuStart_ = ThreadSeconds();
    }
    void Stop() {
        wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        const double cpu = ThreadSeconds() - cpuStart_;
        cpuSeconds_ += cpu;
        cpuFrames_.push_back(cpu);
    }
    // How many frames have been timed.
    std::size_t frames() const { return cpuFrames_.size(); }
    // Means over the frames timed so far, in milliseconds.
    double cpuMsPerFrame() const { return PerFrameMs(cpuSeconds_); }
    double wallMsPerFrame() const { return PerFrameMs(wallSeconds_); }
    // The processor time of the frame at `share` (0..1) of the frames sorted by it: 0.5 is the
    // median frame, 0.9 the frame that nine in ten are within, in milliseconds.
    double cpuMsAtShare(double share) const {
        if (cpuFrames_.empty()) return 0.0;
        std::vector<double> sorted = cpuFrames_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = static_cast<std::size_t>(std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size() - 1));
        return 1000.0 * sorted[at];
    }

private:
    double PerFrameMs(double seconds) const {
        return cpuFrames_.empty() ? 0.0 : 1000.0 * seconds / static_cast<double>(cpuFrames_.size());
    }
    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
    }

    std::chrono::steady_clock::time_point wallStart_{};
    double cpuStart_ = 0.0;
    double wallSeconds_ = 0.0;
    double cpuSeconds_ = 0.0;
    std::vector<double> cpuFrames_;
};

}  // namespace bench
