// A store the player's account cannot write (a read-only file, a read-only folder, or both) still
// holds the saved progress: the game reads it, says once that this run's progress will not be
// kept, and reports every write as failed.
//
// Root's writes ignore permission bits, so when the tests run as root the store is opened in a
// child process that has given up root for an ordinary account first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/StoreTestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using prefstest::ErrorCount;
using prefstest::ErrorsContaining;
using prefstest::TempFolder;

// The child's exit code when it could not become an account whose writes permissions stop.
constexpr int kCannotDropRoot = 77;

void SaveProgress(PrefsStore& store) {
    store.SetInt("CoreXP", 8);
    store.SetFloat("CoreCurrentXP", 120.5f);
    store.SetString("PlayerNickName", "ada");
}

// A store closed by the game as usual: everything is in the file.
void CloseCleanly(const fs::path& folder) { SaveProgress(*PrefsStore::Open(folder)); }

// A store whose game was killed: the saved progress is still in the write-ahead log beside it.
void LeaveTheLogBehind(const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        const auto store = PrefsStore::Open(folder).release();  // never closed
        SaveProgress(*store);
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
}

// The same, with the shared-memory file gone (a copy of the data folder that left it out): SQLite
// cannot make one in a folder it cannot write.
void LeaveTheLogWithoutSharedMemory(const fs::path& folder) {
    LeaveTheLogBehind(folder);
    fs::remove((folder / PrefsStore::kFileName).string() + "-shm");
}

bool ChangeOwner(const fs::path& folder, uid_t user, gid_t group) {
    if (::chown(folder.c_str(), user, group) != 0) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (::chown(entry.path().c_str(), user, group) != 0) return false;
    }
    return true;
}

// In a child running as root: hands the folder to an ordinary account and becomes it.
bool BecomeOrdinaryAccount(const fs::path& folder) {
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t user = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
    return ChangeOwner(folder, user, group) && ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 &&
           ::setuid(user) == 0 && ::geteuid() != 0;
}

struct Lockdown {
    bool file;
    bool folder;
};

void TakeWriteAway(const fs::path& folder, Lockdown lockdown) {
    if (lockdown.file) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) ::chmod(entry.path().c_str(), 0444);
    }
    if (lockdown.folder) ::chmod(folder.c_str(), 0555);
}

bool CanWriteTo(const fs::path& folder, Lockdown lockdown) {
    if (lockdown.folder) {
        const fs::path probe = folder / "probe";
        const int made = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (made >= 0) {
            ::close(made);
            ::unlink(probe.c_str());
            return true;
        }
    }
    if (lockdown.file) {
        const int opened = ::open((folder / PrefsStore::kFileName).c_str(), O_WRONLY);
        if (opened >= 0) {
            ::close(opened);
            return true;
        }
    }
    return false;
}

// Runs `check` in a child that cannot write what `lockdown` names, and returns what it found
// wrong (one line per fault), or nullopt when the child could not be made so.
std::optional<std::string> RunWithoutWriteAccess(const fs::path& folder, Lockdown lockdown,
                                                 const std::function<std::string(const fs::path&)>& check) {
    int report[2];
    if (::pipe(report) != 0) return std::string("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        if (::geteuid() == 0 && !BecomeOrdinaryAccount(folder)) ::_exit(kCannotDropRoot);
        TakeWriteAway(folder, lockdown);
        if (CanWriteTo(folder, lockdown)) ::_exit(kCannotDropRoot);
        const std::string faults = check(folder);
        (void)::write(report[1], faults.data(), faults.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string faults;
    char buffer[512];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) faults.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropRoot) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) faults += "the child did not finish normally\n";
    return faults;
}

// Collects the faults a child finds, since its own EXPECTs would not reach this process.
class Faults {
public:
    void Expect(bool holds, const std::string& what) {
        if (!holds) text_ += what + "\n";
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

std::string OpenWithoutWriteAccess(const fs::path& folder) {
    Faults faults;
    MemoryLogSink log;
    {
        const auto store = PrefsStore::Open(folder);
        faults.Expect(store->IsReadOnly(), "the store is not read-only");
        faults.Expect(!store->IsPersistent(), "the store says it keeps what is written");
        faults.Expect(store->GetInt("CoreXP") == 8, "CoreXP reads " + std::to_string(store->GetInt("CoreXP")));
        faults.Expect(store->GetFloat("CoreCurrentXP") == 120.5f, "CoreCurrentXP is not read");
        faults.Expect(store->GetString("PlayerNickName") == "ada", "PlayerNickName is not read");
        faults.Expect(!store->SetInt("CoreXP", 9), "a write reports success");
        faults.Expect(!store->SetInt("CoreSkillPoint", 2), "a second write reports success");
        faults.Expect(!store->DeleteKey("PlayerNickName"), "a delete reports success");
        faults.Expect(store->GetInt("CoreXP") == 9, "a failed write does not read back for this run");
    }
    faults.Expect(ErrorCount(log) == 1, "errors logged: " + std::to_string(ErrorCount(log)));
    faults.Expect(ErrorsContaining(log, "progress made in this run will not be kept") == 1,
                  "no error says that progress will not be kept");
    return faults.Text();
}

struct ReadOnlyCase {
    const char* name;
    void (*leave)(const fs::path& folder);
    Lockdown lockdown;
};

void PrintTo(const ReadOnlyCase& readOnly, std::ostream* out) { *out << readOnly.name; }

class ReadOnlyStore : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyStore, ReadsTheSavedProgressAndReportsEveryWriteAsFailed) {
    TempFolder folder;
    GetParam().leave(folder.path());
    const std::optional<std::string> faults = RunWithoutWriteAccess(folder.path(), GetParam().lockdown, OpenWithoutWriteAccess);
    if (!faults) GTEST_SKIP() << "no ordinary account to run as, so the store cannot be made unwritable";
    EXPECT_EQ(*faults, "");

    // Nothing was changed: the saved progress is as the last run left it.
    const auto store = PrefsStore::Open(folder.path());
    EXPECT_EQ(store->GetInt("CoreXP"), 8);
    EXPECT_EQ(store->GetString("PlayerNickName"), "ada");
    EXPECT_FALSE(store->HasKey("CoreSkillPoint"));
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, ReadOnlyStore,
    testing::Values(ReadOnlyCase{"File", CloseCleanly, {true, false}},
                    ReadOnlyCase{"Folder", CloseCleanly, {false, true}},
                    ReadOnlyCase{"FileAndFolder", CloseCleanly, {true, true}},
                    ReadOnlyCase{"FileAndFolderWithTheLogOfAKilledGame", LeaveTheLogBehind, {true, true}},
                    ReadOnlyCase{"FolderWithALogButNoSharedMemory", LeaveTheLogWithoutSharedMemory, {true, true}}),
    [](const testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
