// A player starting the game twice at once: several processes open the store on a fresh folder
// together. Every one of them must end up on the one file, nothing may be set aside, and every
// write each of them was told is saved must be there afterwards.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/StoreTestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using prefstest::AsideFiles;
using prefstest::ErrorCount;
using prefstest::TempFolder;

constexpr int kRounds = 50;
constexpr int kOpeners = 3;
constexpr int kWritesPerOpener = 20;

// How an opener's run ended, as its exit code.
enum Outcome : int { kAllSaved = 0, kInMemory = 10, kWriteFailed = 11, kErrorLogged = 12 };

std::string KeyOf(int opener, int write) { return "opener" + std::to_string(opener) + "-" + std::to_string(write); }

// In a child: wait for the start signal, open the store, write this opener's keys.
[[noreturn]] void RunOpener(const fs::path& folder, int opener, int startSignal) {
    char ignored = 0;
    (void)::read(startSignal, &ignored, 1);  // returns when the parent closes its end
    MemoryLogSink log;
    int outcome = kAllSaved;
    {
        PrefsStore::Options options;
        // A loaded test machine can stall a process for longer than the game's short wait; the
        // race under test is in opening, not in writers waiting for each other.
        options.busyTimeoutMs = 5000;
        const auto store = PrefsStore::Open(folder, options);
        if (!store->IsPersistent()) outcome = kInMemory;
        for (int write = 0; outcome == kAllSaved && write < kWritesPerOpener; ++write) {
            if (!store->SetInt(KeyOf(opener, write), write)) outcome = kWriteFailed;
        }
    }
    if (outcome == kAllSaved && ErrorCount(log) > 0) outcome = kErrorLogged;
    ::_exit(outcome);
}

// Starts the openers together and returns each one's outcome (or -1 if it did not exit normally).
std::vector<int> RaceOpeners(const fs::path& folder) {
    int startPipe[2];
    if (::pipe(startPipe) != 0) return {};
    std::vector<pid_t> children;
    for (int opener = 0; opener < kOpeners; ++opener) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(startPipe[1]);
            RunOpener(folder, opener, startPipe[0]);
        }
        if (child > 0) children.push_back(child);
    }
    ::close(startPipe[0]);
    ::close(startPipe[1]);  // go
    std::vector<int> outcomes;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        outcomes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return outcomes;
}

TEST(PrefsStoreRace, OpenersOnAFreshFolderAllShareTheOneStore) {
    std::map<int, int> outcomeCounts;
    int roundsWithAside = 0;
    int lostWrites = 0;
    for (int round = 0; round < kRounds; ++round) {
        TempFolder folder;
        const std::vector<int> outcomes = RaceOpeners(folder.path());
        ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(kOpeners)) << "fork failed";
        for (const int outcome : outcomes) ++outcomeCounts[outcome];
        if (!AsideFiles(folder.path()).empty()) ++roundsWithAside;

        const auto store = PrefsStore::Open(folder.path());
        for (int opener = 0; opener < kOpeners; ++opener) {
            for (int write = 0; write < kWritesPerOpener; ++write) {
                if (store->GetInt(KeyOf(opener, write), -1) != write) ++lostWrites;
            }
        }
    }
    EXPECT_EQ(outcomeCounts[kAllSaved], kRounds * kOpeners)
        << "in memory: " << outcomeCounts[kInMemory] << ", a write failed: " << outcomeCounts[kWriteFailed]
        << ", an error logged: " << outcomeCounts[kErrorLogged] << ", crashed: " << outcomeCounts[-1];
    EXPECT_EQ(roundsWithAside, 0) << "rounds in which a sound store was set aside as damaged";
    EXPECT_EQ(lostWrites, 0) << "saved writes missing after the race";
}

// Another program holding the file's lock for longer than one call waits (here while it makes a
// database in the empty file) is waited for: the store is neither dropped for one in memory nor
// taken for a damaged one.
TEST(PrefsStoreRace, AFileLockedForAMomentIsWaitedFor) {
    TempFolder folder;
    std::ofstream(folder.store()).flush();
    prefstest::WriteLock lock(folder.store());
    ASSERT_TRUE(lock.Held());
    MemoryLogSink log;
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * PrefsStore::Options{}.busyTimeoutMs));
        lock.Release();
    });
    const auto store = PrefsStore::Open(folder.path());
    releaser.join();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("coins", 3));
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
    EXPECT_EQ(ErrorCount(log), 0);
}

// A copy of the game stuck while opening (stopped in a debugger, say) holds the open lock; the
// next one waits for it only so long, then opens the store anyway and says so.
TEST(PrefsStoreRace, AnOpenerStuckHoldingTheLockIsWaitedForOnlySoLong) {
    TempFolder folder;
    const fs::path lockFile = folder.store().string() + ".lock";
    const int stuck = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(stuck, 0);
    ASSERT_EQ(::flock(stuck, LOCK_EX), 0);
    MemoryLogSink log;
    PrefsStore::Options options;
    options.openTimeoutMs = 50;
    {
        const auto store = PrefsStore::Open(folder.path(), options);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->SetInt("coins", 3));
    }
    ::close(stuck);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "opening it anyway"));
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_EQ(PrefsStore::Open(folder.path())->GetInt("coins"), 3);
}

}  // namespace
}  // namespace engine
