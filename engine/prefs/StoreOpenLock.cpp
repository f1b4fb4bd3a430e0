// The progress store's open lock, on flock(2).
#include "engine/prefs/StoreOpenLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace engine {

StoreOpenLock::StoreOpenLock(const std::filesystem::path& lockFile, int timeoutMs) {
    descriptor_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        // A file system without locks: opening goes on without the lock.
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

StoreOpenLock::~StoreOpenLock() {
    // Closing the descriptor releases the lock. The file stays: removing it would let a process
    // that is waiting on the old file and one that makes a new file both hold "the" lock.
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace engine
