// Keeps two copies of the game from opening the progress store at the same moment. Opening looks
// at the file, checks it and may create or set it aside; a second process doing the same halfway
// through would take a store being made for a damaged one, or both would try to make it. The
// lock is an advisory lock on a small companion file beside the store, held only while opening:
// a game that is running does not hold it.
#pragma once

#include <filesystem>

namespace engine {

class StoreOpenLock {
public:
    // Takes the lock on `lockFile` (made if missing), waiting up to `timeoutMs` for another
    // process to release it. When the file cannot be made (a folder that cannot be written) or the
    // other process keeps it too long, the lock is simply not held.
    StoreOpenLock(const std::filesystem::path& lockFile, int timeoutMs);
    ~StoreOpenLock();
    StoreOpenLock(const StoreOpenLock&) = delete;
    StoreOpenLock& operator=(const StoreOpenLock&) = delete;

    bool Held() const { return held_; }
    // True when another process held the lock for the whole wait.
    bool TimedOut() const { return timedOut_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
    bool timedOut_ = false;
};

}  // namespace engine
