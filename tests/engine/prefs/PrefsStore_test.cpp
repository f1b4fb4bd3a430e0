// The progress store: values and keys, persistence, a kill in the middle of writing, damaged files,
// unusable folders and writes that fail while the game runs.
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/prefs/StoreTestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using prefstest::AsideFiles;
using prefstest::ErrorCount;
using prefstest::ErrorsContaining;
using prefstest::RunSql;
using prefstest::TempFolder;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// "k12" and the like. (Built by appending: GCC 12 warns falsely on "k" + std::string at -O3.)
std::string Numbered(std::string_view prefix, std::int64_t number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

TEST(PrefsStore, AbsentKeyGivesTheDefault) {
    const auto store = PrefsStore::OpenInMemory();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -5), -5);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->FilePath().empty());
}

enum class Type { Int, Float, Text };

void Write(PrefsStore& store, Type type, std::string_view key) {
    switch (type) {
        case Type::Int: ASSERT_TRUE(store.SetInt(key, 42)); break;
        case Type::Float: ASSERT_TRUE(store.SetFloat(key, 4.25f)); break;
        case Type::Text: ASSERT_TRUE(store.SetString(key, "forty-two")); break;
    }
}

// A key holds one value of one type: a write replaces both, and a read of another type gets its
// default.
TEST(PrefsStore, WriteReplacesValueAndTypeAndOtherTypesReadTheDefault) {
    const auto store = PrefsStore::OpenInMemory();
    for (Type before : {Type::Int, Type::Float, Type::Text}) {
        for (Type after : {Type::Int, Type::Float, Type::Text}) {
            SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(before) << " to " << static_cast<int>(after));
            Write(*store, before, "a");
            Write(*store, after, "a");
            EXPECT_EQ(store->GetInt("a", -1), after == Type::Int ? 42 : -1);
            EXPECT_EQ(store->GetFloat("a", -1.0f), after == Type::Float ? 4.25f : -1.0f);
            EXPECT_EQ(store->GetString("a", "default"), after == Type::Text ? "forty-two" : "default");
            EXPECT_TRUE(store->HasKey("a"));
        }
    }
}

// Odd keys are plain keys: each keeps its own value, in memory and after reopening.
TEST(PrefsStore, OddKeysAreDistinctAndCaseSensitive) {
    const std::vector<std::string> keys = {
        "", "coins", "Coins", "COINS", "it's", "\"quoted\"", "'; DROP TABLE prefs; --", "?1", "%_",
        "a b\tc\n", "ключ", "\xF0\x9F\x90\x89 level", std::string(2000, 'k'),
    };
    TempFolder folder;
    MemoryLogSink log;
    {
        const auto store = PrefsStore::Open(folder.path());
        ASSERT_TRUE(store->IsPersistent());
        for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetInt(keys[i], static_cast<int>(i) + 100));
        EXPECT_FALSE(store->HasKey("cOINS"));
    }
    const auto reopened = PrefsStore::Open(folder.path());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reopened->GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    }
    EXPECT_EQ(reopened->GetInt(std::string_view(), -1), 100);  // a view without a pointer is the empty key
    EXPECT_EQ(ErrorCount(log), 0);
}

// Values come back exactly after reopening: ints at their limits, floats bit for bit (signed zero,
// subnormals, infinities), any text.
TEST(PrefsStore, ValuesSurviveReopeningExactly) {
    const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::vector<float> floats = {
        0.0f, -0.0f, 0.1f, -3.75f, 16777217.0f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    };
    const std::vector<std::string> texts = {"", "plain", "it's \"quoted\"", "многоязычный \xE2\x9C\x93",
                                            std::string("nul\0inside", 10), std::string(100000, 'x')};
    TempFolder folder;
    {
        const auto store = PrefsStore::Open(folder.path());
        for (std::size_t i = 0; i < ints.size(); ++i) ASSERT_TRUE(store->SetInt(Numbered("i", i), ints[i]));
        for (std::size_t i = 0; i < floats.size(); ++i) ASSERT_TRUE(store->SetFloat(Numbered("f", i), floats[i]));
        for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_TRUE(store->SetString(Numbered("s", i), texts[i]));
        ASSERT_TRUE(store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    }
    const auto store = PrefsStore::Open(folder.path());
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt(Numbered("i", i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(Numbered("f", i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float #" << i;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store->GetString(Numbered("s", i), "?"), texts[i]);
    // A NaN stays a float NaN (its payload is not kept).
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 7.0f)));
    EXPECT_EQ(store->GetInt("nan", 7), 7);
}

TEST(PrefsStore, DeleteKeyAndDeleteAllLastAcrossReopening) {
    TempFolder folder;
    {
        const auto store = PrefsStore::Open(folder.path());
        ASSERT_TRUE(store->SetInt("a", 1));
        ASSERT_TRUE(store->SetString("b", "two"));
        ASSERT_TRUE(store->SetFloat("c", 3.0f));
        ASSERT_TRUE(store->DeleteKey("a"));
        EXPECT_TRUE(store->DeleteKey("never-set"));
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
    }
    {
        const auto store = PrefsStore::Open(folder.path());
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetString("b"), "two");
        ASSERT_TRUE(store->DeleteAll());
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_FALSE(store->HasKey("c"));
        ASSERT_TRUE(store->SetInt("after", 5));
    }
    const auto store = PrefsStore::Open(folder.path());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 5);
}

// A child process writes k0, k1, ... and reports each write once it has returned; it is killed
// mid-burst. Every reported write must be in the store when it is opened again.
TEST(PrefsStore, KillDuringBurstKeepsEveryReturnedWrite) {
    TempFolder folder;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        const auto store = PrefsStore::Open(folder.path());
        if (!store->IsPersistent()) ::_exit(2);
        for (std::int32_t i = 0; i < 100'000'000; ++i) {
            if (!store->SetInt(Numbered("k", i), i)) ::_exit(3);
            if (::write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);

    // Acknowledged indexes arrive in order; a read may end inside one.
    std::int64_t acknowledged = 0;
    std::string pending;
    bool inOrder = true;
    const auto readSome = [&]() {
        char buffer[4096];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t used = 0;
        for (; used + sizeof(std::int32_t) <= pending.size(); used += sizeof(std::int32_t)) {
            std::int32_t index = 0;
            pending.copy(reinterpret_cast<char*>(&index), sizeof index, used);
            inOrder = inOrder && index == acknowledged;
            ++acknowledged;
        }
        pending.erase(0, used);
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (acknowledged < 3000 && std::chrono::steady_clock::now() < deadline && readSome()) {
    }
    ::kill(child, SIGKILL);
    while (readSome()) {  // writes acknowledged just before the kill
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_TRUE(inOrder);
    ASSERT_GE(acknowledged, 3000);

    MemoryLogSink log;
    const auto store = PrefsStore::Open(folder.path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(ErrorCount(log), 0);
    std::int64_t missing = 0;
    for (std::int32_t i = 0; i < acknowledged; ++i) {
        if (store->GetInt(Numbered("k", i), -1) != i) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << acknowledged << " acknowledged writes";
}

struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
};

void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

void MakeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    WriteBytes(file, bytes);
    WriteBytes(file.string() + "-wal", "stray journal bytes");
}

void MakeShortGarbage(const fs::path& file) { WriteBytes(file, "not a store\n"); }

// An empty file beside a write-ahead log: SQLite alone would delete the log.
void MakeEmptyFileWithJournal(const fs::path& file) {
    WriteBytes(file, "");
    WriteBytes(file.string() + "-wal", "stray journal bytes");
}

void MakeOtherDatabase(const fs::path& file) {
    RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ada', 10);");
}

// Another program's database whose last writes are still only in its write-ahead log.
void MakeOtherDatabaseWithJournal(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int result = sqlite3_exec(db,
                                    "PRAGMA journal_mode = WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
                                    "INSERT INTO scores VALUES('ada', 10);",
                                    nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK);
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
}

// A store whose pages were overwritten in the middle.
void MakeTornStore(const fs::path& file) {
    {
        const auto store = PrefsStore::Open(file.parent_path());
        for (int i = 0; i < 500; ++i) store->SetString(Numbered("key", i), std::string(100, 'v'));
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 12000u);
    for (std::size_t i = 5000; i < 12000; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteBytes(file, bytes);
}

class DamagedFile : public testing::TestWithParam<DamageCase> {};

// A damaged file, or one that is not a store, is set aside with its bytes as they were, the error
// names it, and a fresh store takes its place.
TEST_P(DamagedFile, IsSetAsideAndAFreshStoreStarted) {
    TempFolder folder;
    GetParam().make(folder.store());
    const std::string oldBytes = ReadBytes(folder.store());
    const fs::path journal = folder.store().string() + "-wal";
    const std::optional<std::string> oldJournal =
        fs::exists(journal) ? std::optional<std::string>(ReadBytes(journal)) : std::nullopt;
    MemoryLogSink log;

    {
        const auto store = PrefsStore::Open(folder.path());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), folder.store());
        EXPECT_FALSE(store->HasKey("key1"));
        ASSERT_TRUE(store->SetInt("coins", 12));
    }
    EXPECT_EQ(ErrorsContaining(log, folder.store().string() + " is damaged"), 1);

    const std::vector<fs::path> aside = AsideFiles(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), oldBytes);
    EXPECT_EQ(ErrorsContaining(log, aside[0].string()), 1);
    if (oldJournal) {
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), *oldJournal);
    }

    log.Clear();
    const auto reopened = PrefsStore::Open(folder.path());
    EXPECT_EQ(reopened->GetInt("coins"), 12);
    EXPECT_EQ(ErrorCount(log), 0);
}

INSTANTIATE_TEST_SUITE_P(PrefsStore, DamagedFile,
                         testing::Values(DamageCase{"Garbage", MakeGarbage}, DamageCase{"ShortGarbage", MakeShortGarbage},
                                         DamageCase{"EmptyFileWithJournal", MakeEmptyFileWithJournal},
                                         DamageCase{"OtherDatabase", MakeOtherDatabase},
                                         DamageCase{"OtherDatabaseWithJournal", MakeOtherDatabaseWithJournal},
                                         DamageCase{"TornStore", MakeTornStore}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A second damaged file within the same second must not overwrite the first one set aside.
TEST(PrefsStore, EachDamagedFileGetsItsOwnAsideName) {
    TempFolder folder;
    MemoryLogSink log;
    WriteBytes(folder.store(), "first damaged file");
    PrefsStore::Open(folder.path());
    WriteBytes(folder.store(), "second damaged file");
    PrefsStore::Open(folder.path());

    std::vector<std::string> contents;
    for (const fs::path& file : AsideFiles(folder.path())) contents.push_back(ReadBytes(file));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST(PrefsStore, EmptyFileIsAFreshStore) {
    TempFolder folder;
    WriteBytes(folder.store(), "");
    MemoryLogSink log;
    const auto store = PrefsStore::Open(folder.path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("coins", 3));
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
}

// A store from a newer game is not ours to replace: it is left untouched and the game runs in memory.
TEST(PrefsStore, StoreFromANewerGameIsLeftAlone) {
    TempFolder folder;
    {
        const auto store = PrefsStore::Open(folder.path());
        ASSERT_TRUE(store->SetInt("coins", 9));
    }
    RunSql(folder.store(), "PRAGMA user_version = 2;");
    const std::string bytes = ReadBytes(folder.store());
    MemoryLogSink log;

    const auto store = PrefsStore::Open(folder.path());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(ErrorsContaining(log, "newer version"), 1);
    EXPECT_FALSE(store->SetInt("coins", 10));
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_TRUE(AsideFiles(folder.path()).empty());
    EXPECT_EQ(ReadBytes(folder.store()), bytes);
}

// A folder that cannot be created gives a store in memory and an error naming the folder. Its
// writes read back for this run but report that they were not saved: nothing of them is kept.
TEST(PrefsStore, UnusableFolderRunsInMemory) {
    TempFolder folder;
    const fs::path blocker = folder.path() / "blocker";
    WriteBytes(blocker, "a regular file");
    for (const fs::path& target : {blocker / "data", blocker}) {
        SCOPED_TRACE(target.string());
        MemoryLogSink log;
        const auto store = PrefsStore::Open(target);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(store->FilePath().empty());
        EXPECT_EQ(ErrorsContaining(log, target.string()), 1);
        EXPECT_FALSE(store->SetInt("coins", 4));
        EXPECT_EQ(store->GetInt("coins"), 4);
        EXPECT_FALSE(store->DeleteAll());
        EXPECT_FALSE(store->HasKey("coins"));
    }
    EXPECT_EQ(ReadBytes(blocker), "a regular file");
}

// Another process holding the write lock makes writes fail: they say so, the error is logged once
// for the kind rather than per write, and writing works again after.
TEST(PrefsStore, FailedWritesReportFailureAndLogOnce) {
    TempFolder folder;
    PrefsStore::Options options;
    options.busyTimeoutMs = 0;
    const auto store = PrefsStore::Open(folder.path(), options);
    ASSERT_TRUE(store->SetInt("coins", 1));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.store().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    MemoryLogSink log;
    EXPECT_FALSE(store->SetInt("coins", 2));
    EXPECT_FALSE(store->SetString("name", "ada"));
    EXPECT_FALSE(store->DeleteKey("coins"));
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_EQ(ErrorsContaining(log, folder.store().string()), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->SetInt("coins", 3));
    EXPECT_EQ(store->GetInt("coins"), 3);
}

// Writes into a file someone removed would vanish at exit: they are reported as failures, logged
// once, and still read back for this run.
TEST(PrefsStore, WritesAfterTheFileIsRemovedAreReportedAsFailures) {
    TempFolder folder;
    const auto store = PrefsStore::Open(folder.path());
    ASSERT_TRUE(store->SetInt("coins", 1));
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(folder.store().string() + suffix);

    MemoryLogSink log;
    EXPECT_FALSE(store->SetInt("coins", 2));
    EXPECT_FALSE(store->SetInt("gems", 5));
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetInt("gems"), 5);
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_EQ(ErrorsContaining(log, folder.store().string() + " was removed"), 1);
}

}  // namespace
}  // namespace engine
