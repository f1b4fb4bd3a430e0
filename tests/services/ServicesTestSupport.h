// What the online-services tests share: a throwaway data folder, waiting for a task that a
// backend's worker ends, and the log read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "services/core/Task.h"

namespace servicestest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("core-defense-services-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Waits (up to 10 s of wall time, a safety net only) until the task has ended, then drains the
// main-thread queue once, as the next frame would. False if it never ended.
template <class T>
bool Await(const services::Task<T>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::MainThreadQueue::Drain();
    return true;
}

// Every test starts and ends with an empty main-thread queue.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    void TearDown() override { engine::MainThreadQueue::Clear(); }

    engine::MemoryLogSink log;
    TempFolder folder;
};

}  // namespace servicestest
