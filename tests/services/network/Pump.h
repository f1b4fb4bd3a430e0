// Lets the network tests wait for answers the way a frame loop would: drain the main-thread queue
// until the condition holds, with a generous limit so a broken request fails the test instead of
// hanging it.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace testsupport {

inline bool PumpUntil(const std::function<bool()>& done, double limitSeconds = 30.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testsupport
