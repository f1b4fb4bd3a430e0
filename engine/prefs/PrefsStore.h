// The player's progress store: a small persistent map from a text key to one int, float or text
// value, kept in a SQLite file. Every write is committed before it returns, so what the game has
// saved survives the game being killed a moment later.
//
// Threading: a store belongs to the thread that opened it (the main thread). It holds prepared
// statements shared by every call, so two threads must never call into the same store at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    // How hard a commit pushes the data towards the disk.
    enum class Sync : std::uint8_t {
        // The commit reaches the operating system before the write returns: it survives the game
        // crashing or being killed, but the last writes may be lost if the device loses power.
        Normal,
        // The commit is flushed to the storage device before the write returns.
        Full,
    };

    struct Options {
        Sync sync = Sync::Normal;
        // How long a call waits for another process that holds the file's lock before failing.
        int busyTimeoutMs = 250;
        // How long opening waits for another copy of the game that is opening the store, or
        // holds its lock, before giving up on the file.
        int openTimeoutMs = 5000;
    };

    // The store's file name inside the data folder.
    static constexpr std::string_view kFileName = "progress.db";

    // Opens (or creates) the store in `folder`, creating the folder if needed. A damaged file, or
    // one that is not a progress store, is set aside beside it under a timestamped name and a fresh
    // store is started. A store that cannot be written is read: its saved values are there, and
    // every write reads back for this run but reports failure. If the folder or file cannot be
    // used at all, the error is logged and the store runs in memory for this run. Another copy of the game opening the same store at the same
    // time is waited for. Never throws, never returns null.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder);
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder, const Options& options);
    // A store that lives only as long as the object.
    static std::unique_ptr<PrefsStore> OpenInMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Keys are case-sensitive. A key that is absent, or holds a value of another type, gives the
    // default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    // Each write replaces the key's value and type and is committed before it returns. They return
    // false (and log an error, once per kind of failure) when the write could not be saved.
    // Floats come back bit for bit, infinities included. SQLite has no NaN, so a NaN is kept as
    // "NaN" and reads back as the standard quiet NaN: its sign and payload bits are not kept.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // False for a store in memory (asked for, or fallen back to because the file was unusable) and
    // for a read-only one: nothing written to them is kept.
    bool IsPersistent() const { return !file_.empty() && !readOnly_; }
    // True for a store read from a file that cannot be written.
    bool IsReadOnly() const { return readOnly_; }
    // The store's file (the one read, for a read-only store); empty when in memory.
    const std::filesystem::path& FilePath() const { return file_; }

private:
    struct FileIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };

    PrefsStore(sqlite3* db, std::filesystem::path file, bool readOnly);
    static std::unique_ptr<PrefsStore> OpenReadOnly(const std::filesystem::path& file, const std::string& reason);
    bool PrepareStatements();
    void WatchFile();
    bool FileStillInPlace() const;
    bool StepLookup(std::string_view key) const;
    // Steps a bound write statement; `action` and `key` only name the write in a failure log.
    bool RunWrite(sqlite3_stmt* statement, int bindResult, std::string_view action,
                  const std::string_view* key);
    // True the first time a failure of this kind is seen (the caller logs it then).
    bool FirstFailureOfKind(bool write, int code) const;
    std::string Name() const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    // Read from a file that cannot be written: the values live in a copy in memory.
    bool readOnly_ = false;
    // The file the store opened, to notice it being removed or replaced while the game runs.
    bool watchingFile_ = false;
    FileIdentity identity_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Failure kinds already logged, so a failing write in every frame logs once.
    mutable std::vector<int> reportedFailures_;
};

}  // namespace engine
