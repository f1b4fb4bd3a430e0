// The player's progress store: a small persistent map from a text key to one int, float or text
// value, kept in a SQLite file. Every write is committed before it returns, so what the game has
// saved survives the game being killed a moment later. A write the file cannot take is kept in
// memory for the run (reads see it) and saved with a later write or when the store closes.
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

#include "engine/prefs/UnsavedChanges.h"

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
        // How long closing waits for another process's lock to save the changes still unsaved:
        // it is their last chance.
        int lastSaveTimeoutMs = 2000;
    };

    // The store's file name inside the data folder.
    static constexpr std::string_view kFileName = "progress.db";

    // Opens (or creates) the store in `folder`, creating the folder if needed. A damaged file, or
    // one that is not a progress store, is set aside beside it under a timestamped name and a fresh
    // store is started. A store that cannot be written is read: its saved values are there, and
    // every write reads back for this run but reports failure. If the folder or file cannot be
    // used at all, the error is logged and the store runs in memory for this run, its writes also
    // reading back and reporting failure. Another copy of
    // the game opening the same store at the same time is waited for. Never throws, never returns
    // null.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder);
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder, const Options& options);
    // A store that lives only as long as the object.
    static std::unique_ptr<PrefsStore> OpenInMemory();

    // Saves the changes still unsaved, if it can (the loss is logged otherwise).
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
    // false (and log an error, once per kind of failure) when the write could not be saved; the
    // change then still reads back for this run, and every later write, and closing the store,
    // tries again to save it together with the other unsaved changes.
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

    using Value = UnsavedChanges::Value;

    PrefsStore(sqlite3* db, std::filesystem::path file, bool readOnly, const Options& options);
    static std::unique_ptr<PrefsStore> OpenReadOnly(const std::filesystem::path& file, const std::string& reason);
    static std::unique_ptr<PrefsStore> OpenInMemoryInstead();
    bool PrepareStatements();
    void WatchFile();
    bool FileStillInPlace() const;
    bool StepLookup(std::string_view key) const;
    // True when the key's value is decided by an unsaved change; `change` is that change, or
    // null when an unsaved DeleteAll hides the key.
    bool DecidedByUnsaved(std::string_view key, const Value*& change) const;
    // Writes one change (`key` is ignored for a DeleteAll) and returns SQLite's result.
    int StepChange(std::string_view key, const Value* change);
    // Saves a change to one key, or keeps it unsaved; `action` names it in a failure log.
    bool Change(std::string_view key, Value change, std::string_view action);
    // Saves every unsaved change in one transaction; SQLite's result.
    int SaveUnsaved();
    // Whether a write with this result is saved, logging the failure if it is the first of its
    // kind. `key` is null for a DeleteAll.
    bool Saved(int result, std::string_view action, const std::string_view* key);
    void SaveUnsavedOnClosing();
    // True the first time a failure of this kind is seen (the caller logs it then).
    bool FirstFailureOfKind(bool write, int code) const;
    std::string Name() const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    // Read from a file that cannot be written: the values live in a copy in memory.
    bool readOnly_ = false;
    // Stands in, in memory, for a file that could not be used: writes read back but report failure.
    bool standIn_ = false;
    int lastSaveTimeoutMs_ = 0;
    UnsavedChanges unsaved_;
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
