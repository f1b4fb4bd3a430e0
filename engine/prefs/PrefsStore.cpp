// The player's progress store on SQLite.
//
// The file holds one table, prefs(key, kind, value). `value` has no declared type, so SQLite keeps
// every value exactly as it was bound: a float stays an 8-byte REAL even when it is integral, and
// -0.0 keeps its sign. `kind` records which of the three types the key holds; it is what lets a NaN
// (which SQLite can only keep as NULL) still read back as a float. Opening, checking and making the
// file are in StoreFile.cpp.
//
// Journal: WAL, synchronous NORMAL by default. In WAL mode a NORMAL commit is in the operating
// system's hands once the write returns, so it survives the game crashing or being killed, which
// is what the player's progress needs; only a power cut can lose the last commits, and it cannot
// damage the file. FULL adds a flush to the storage device on every commit. Measured with
// bench/prefs_bench.cpp on a desktop (ext4 on a virtual disk, whose flushes are unusually cheap):
// a committed write takes about 26 us at NORMAL and 140 us at FULL, but FULL's slowest writes (one
// in a thousand) took 0.5-1.5 ms, and on phone flash a single flush commonly takes milliseconds.
// FULL would buy only power-cut safety at the price of the 1 ms write budget, so NORMAL it is;
// FULL stays an option. At either level, about one write in a thousand also folds the log back
// into the file (a checkpoint, two flushes: a few ms).
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/StoreFile.h"
#include "engine/prefs/StoreOpenLock.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kIntKind = 1;
constexpr int kFloatKind = 2;
constexpr int kTextKind = 3;

// Failure kinds of our own, beside SQLite's result codes (which are all positive).
constexpr int kFileGone = -1;
constexpr int kNotStarted = -2;

// Binds text by pointer and length; an empty view may have no pointer, which SQLite would take
// for NULL rather than for empty text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    static constexpr char kEmpty[] = "";
    return sqlite3_bind_text64(statement, index, text.empty() ? kEmpty : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

// Binds a value's kind (?2) and the value itself (?3) to the upsert statement.
int BindValue(sqlite3_stmt* upsert, const UnsavedChanges::Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        const int bound = sqlite3_bind_int(upsert, 2, kIntKind);
        return bound == SQLITE_OK ? sqlite3_bind_int64(upsert, 3, *number) : bound;
    }
    if (const float* number = std::get_if<float>(&value)) {
        const int bound = sqlite3_bind_int(upsert, 2, kFloatKind);
        if (bound != SQLITE_OK) return bound;
        return std::isnan(*number) ? sqlite3_bind_null(upsert, 3) : sqlite3_bind_double(upsert, 3, static_cast<double>(*number));
    }
    const int bound = sqlite3_bind_int(upsert, 2, kTextKind);
    return bound == SQLITE_OK ? BindText(upsert, 3, std::get<std::string>(value)) : bound;
}

std::string ResultText(int result) {
    if (result == kNotStarted) return "the store was not started";
    return sqlite3_errstr(result);
}

// Resets a shared statement when a call is done with it, whichever way the call leaves.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        if (statement_ == nullptr) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

using Clock = std::chrono::steady_clock;

// Opens the file, trying again while another process holds it, until `deadline`.
StoreConnection OpenPatiently(const fs::path& file, const PrefsStore::Options& options, Clock::time_point deadline) {
    for (;;) {
        StoreConnection attempt = OpenStoreFile(file, options);
        if (attempt.verdict != StoreVerdict::Busy || Clock::now() >= deadline) return attempt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool HoldsSavedBytes(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return !error && size > 0;
}

}  // namespace

PrefsStore::PrefsStore(sqlite3* db, fs::path file, bool readOnly, const Options& options)
    : db_(db), file_(std::move(file)), readOnly_(readOnly), lastSaveTimeoutMs_(options.lastSaveTimeoutMs) {}

PrefsStore::~PrefsStore() {
    SaveUnsavedOnClosing();
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& folder) { return Open(folder, Options{}); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& folder, const Options& options) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error) && !error) error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        Log::Error("Player progress folder " + folder.string() + " cannot be created or used (" + error.message() +
                   "); progress is kept in memory for this run and will not be saved");
        return OpenInMemoryInstead();
    }

    const fs::path file = folder / kFileName;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(0, options.openTimeoutMs));
    const StoreOpenLock lock(file.string() + ".lock", options.openTimeoutMs);
    if (lock.TimedOut()) {
        Log::Warning("Player progress store " + file.string() +
                     ": another copy of the game has been opening it for too long; opening it anyway");
    }
    StoreConnection attempt = OpenPatiently(file, options, deadline);
    if (attempt.verdict == StoreVerdict::Damaged) {
        fs::path aside;
        std::string problem;
        if (!SetStoreAside(file, aside, problem)) {
            Log::Error("Player progress store " + file.string() + " is damaged (" + attempt.reason +
                       ") and could not be set aside (" + problem +
                       "); it is left as it is and progress is kept in memory for this run");
            return OpenInMemoryInstead();
        }
        Log::Error("Player progress store " + file.string() + " is damaged (" + attempt.reason + "); it was set aside as " +
                   aside.string() + " and a fresh store was started");
        attempt = OpenPatiently(file, options, deadline);
    }
    if (attempt.verdict == StoreVerdict::Unwritable && HoldsSavedBytes(file)) return OpenReadOnly(file, attempt.reason);
    if (attempt.verdict != StoreVerdict::Ready) {
        const std::string reason = attempt.verdict == StoreVerdict::Busy ? "another program keeps it locked: " + attempt.reason
                                                                         : attempt.reason;
        Log::Error("Player progress store " + file.string() + " cannot be used (" + reason +
                   "); progress is kept in memory for this run and will not be saved");
        return OpenInMemoryInstead();
    }

    std::unique_ptr<PrefsStore> store(new PrefsStore(attempt.db, file, false, options));
    if (!store->PrepareStatements()) {
        Log::Error("Player progress store " + file.string() + " cannot be used (" + sqlite3_errmsg(attempt.db) +
                   "); progress is kept in memory for this run and will not be saved");
        return OpenInMemoryInstead();
    }
    store->WatchFile();
    Log::Info("Player progress store: " + file.string());
    return store;
}

// The saved progress of a store that cannot be written, read into memory: the game starts from
// it, and what changes during the run is kept there until the game closes.
std::unique_ptr<PrefsStore> PrefsStore::OpenReadOnly(const fs::path& file, const std::string& reason) {
    StoreConnection copy = ReadStoreIntoMemory(file);
    std::unique_ptr<PrefsStore> store;
    if (copy.verdict == StoreVerdict::Ready) {
        store.reset(new PrefsStore(copy.db, file, true, Options{}));
        if (!store->PrepareStatements()) {
            copy.reason = sqlite3_errmsg(copy.db);
            store.reset();
        }
    }
    if (store == nullptr) {
        Log::Error("Player progress store " + file.string() + " cannot be used (" + reason + "; reading it: " +
                   copy.reason + "); progress is kept in memory for this run and will not be saved");
        return OpenInMemoryInstead();
    }
    Log::Error("Player progress store " + file.string() + " cannot be written (" + reason +
               "); the saved progress is read from it, but progress made in this run will not be kept");
    return store;
}

// The store of a run whose file could not be used: it works like a store in memory, but each
// write reports that it was not saved, since nothing of it is kept when the game closes.
std::unique_ptr<PrefsStore> PrefsStore::OpenInMemoryInstead() {
    std::unique_ptr<PrefsStore> store = OpenInMemory();
    store->standIn_ = true;
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result == SQLITE_OK) result = sqlite3_exec(db, StoreLayoutSql().c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(db, {}, false, Options{}));
    if (db == nullptr || !store->PrepareStatements()) {
        Log::Error(std::string("The in-memory progress store could not be started (") + sqlite3_errstr(result) +
                   "); progress is kept only while the game runs");
    }
    return store;
}

bool PrefsStore::PrepareStatements() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    const bool prepared =
        db_ != nullptr && prepare("SELECT kind, value FROM prefs WHERE key = ?1", &select_) &&
        prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                &upsert_) &&
        prepare("DELETE FROM prefs WHERE key = ?1", &delete_) && prepare("DELETE FROM prefs", &deleteAll_);
    if (!prepared) {
        // Without every statement the store does nothing rather than half of it.
        for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
    }
    return prepared;
}

void PrefsStore::WatchFile() {
    struct stat status {};
    if (::stat(file_.c_str(), &status) != 0) return;
    identity_ = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    watchingFile_ = true;
}

bool PrefsStore::FileStillInPlace() const {
    if (!watchingFile_) return true;
    struct stat status {};
    return ::stat(file_.c_str(), &status) == 0 && static_cast<std::uint64_t>(status.st_dev) == identity_.device &&
           static_cast<std::uint64_t>(status.st_ino) == identity_.inode;
}

std::string PrefsStore::Name() const { return file_.empty() ? std::string("(in memory)") : file_.string(); }

bool PrefsStore::FirstFailureOfKind(bool write, int code) const {
    const int kind = code * 2 + (write ? 1 : 0);
    if (std::find(reportedFailures_.begin(), reportedFailures_.end(), kind) != reportedFailures_.end()) return false;
    reportedFailures_.push_back(kind);
    return true;
}

bool PrefsStore::StepLookup(std::string_view key) const {
    if (select_ == nullptr) return false;
    int result = BindText(select_, 1, key);
    if (result == SQLITE_OK) result = sqlite3_step(select_);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE && FirstFailureOfKind(false, result)) {
        Log::Error("Player progress store " + Name() + ": could not read \"" + std::string(key) + "\" (" +
                   sqlite3_errstr(result) + "); the default value is used. Later failures of this kind are not logged");
    }
    return false;
}

bool PrefsStore::DecidedByUnsaved(std::string_view key, const Value*& change) const {
    if (unsaved_.Empty()) return false;
    change = unsaved_.Find(key);
    return change != nullptr || unsaved_.AllDeleted();
}

int PrefsStore::StepChange(std::string_view key, const Value* change) {
    if (upsert_ == nullptr) return kNotStarted;
    if (change == nullptr) {
        ResetOnExit reset(deleteAll_);
        return sqlite3_step(deleteAll_);
    }
    if (std::holds_alternative<UnsavedChanges::Deleted>(*change)) {
        ResetOnExit reset(delete_);
        const int bound = BindText(delete_, 1, key);
        return bound == SQLITE_OK ? sqlite3_step(delete_) : bound;
    }
    ResetOnExit reset(upsert_);
    int result = BindText(upsert_, 1, key);
    if (result == SQLITE_OK) result = BindValue(upsert_, *change);
    return result == SQLITE_OK ? sqlite3_step(upsert_) : result;
}

int PrefsStore::SaveUnsaved() {
    if (db_ == nullptr || upsert_ == nullptr) return kNotStarted;
    int result = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return result;
    result = unsaved_.AllDeleted() ? StepChange({}, nullptr) : SQLITE_DONE;
    for (const auto& [key, change] : unsaved_.Changes()) {
        if (result != SQLITE_DONE) break;
        result = StepChange(key, &change);
    }
    if (result == SQLITE_DONE) {
        const int committed = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (committed != SQLITE_OK) result = committed;
    }
    if (result != SQLITE_DONE) {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }
    unsaved_.Clear();
    return SQLITE_DONE;
}

void PrefsStore::SaveUnsavedOnClosing() {
    if (unsaved_.Empty() || !IsPersistent()) return;
    const std::size_t count = unsaved_.Count();
    sqlite3_busy_timeout(db_, std::max(0, lastSaveTimeoutMs_));
    const int result = SaveUnsaved();
    if (result == SQLITE_DONE && FileStillInPlace()) return;
    const std::string why = result == SQLITE_DONE ? "the file was removed or replaced" : ResultText(result);
    Log::Error("Player progress store " + Name() + ": could not save the last changes before closing (" + why + "); " +
               std::to_string(count) + " changes are lost");
}

bool PrefsStore::Saved(int result, std::string_view action, const std::string_view* key) {
    const auto what = [&] {
        std::string text(action);
        if (key != nullptr) text += " \"" + std::string(*key) + "\"";
        return text;
    };
    if (result != SQLITE_DONE) {
        if (FirstFailureOfKind(true, result)) {
            Log::Error("Player progress store " + Name() + ": could not " + what() + " (" + ResultText(result) +
                       "); the change is kept for this run and saved as soon as the store can take it. Later "
                       "failures of this kind are not logged");
        }
        return false;
    }
    // A read-only store's change lives in its copy in memory, and so does a stand-in's; opening
    // them said so once.
    if (readOnly_ || standIn_) return false;
    if (!FileStillInPlace()) {
        // The change went into a file nobody will open again: it reads back for this run only.
        if (FirstFailureOfKind(true, kFileGone)) {
            Log::Error("Player progress store " + Name() +
                       " was removed or replaced while the game is running; changes from now on (the first: " +
                       what() + ") last only until the game closes and are not saved");
        }
        return false;
    }
    return true;
}

bool PrefsStore::Change(std::string_view key, Value change, std::string_view action) {
    if (unsaved_.Empty()) {
        const int result = StepChange(key, &change);
        if (result != SQLITE_DONE) unsaved_.Keep(key, std::move(change));
        return Saved(result, action, &key);
    }
    // Earlier changes wait: this one joins them, and all are saved together or none.
    unsaved_.Keep(key, std::move(change));
    return Saved(SaveUnsaved(), action, &key);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* change = nullptr;
    if (DecidedByUnsaved(key, change)) {
        const int* value = change == nullptr ? nullptr : std::get_if<int>(change);
        return value == nullptr ? defaultValue : *value;
    }
    ResetOnExit reset(select_);
    if (!StepLookup(key) || sqlite3_column_int(select_, 0) != kIntKind ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* change = nullptr;
    if (DecidedByUnsaved(key, change)) {
        const float* value = change == nullptr ? nullptr : std::get_if<float>(change);
        return value == nullptr ? defaultValue : *value;
    }
    ResetOnExit reset(select_);
    if (!StepLookup(key) || sqlite3_column_int(select_, 0) != kFloatKind) return defaultValue;
    switch (sqlite3_column_type(select_, 1)) {
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(select_, 1);
            // Only a hand-edited file can hold a double beyond float range; converting it is undefined.
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return defaultValue;
            return static_cast<float>(value);
        }
        default: return defaultValue;
    }
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* change = nullptr;
    if (DecidedByUnsaved(key, change)) {
        const std::string* value = change == nullptr ? nullptr : std::get_if<std::string>(change);
        return value == nullptr ? std::string(defaultValue) : *value;
    }
    ResetOnExit reset(select_);
    if (!StepLookup(key) || sqlite3_column_int(select_, 0) != kTextKind ||
        sqlite3_column_type(select_, 1) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const unsigned char* text = sqlite3_column_text(select_, 1);
    if (text == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
}

bool PrefsStore::HasKey(std::string_view key) const {
    const Value* change = nullptr;
    if (DecidedByUnsaved(key, change)) return change != nullptr && !std::holds_alternative<UnsavedChanges::Deleted>(*change);
    ResetOnExit reset(select_);
    return StepLookup(key);
}

bool PrefsStore::SetInt(std::string_view key, int value) { return Change(key, value, "save"); }

bool PrefsStore::SetFloat(std::string_view key, float value) { return Change(key, value, "save"); }

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Change(key, std::string(value), "save");
}

bool PrefsStore::DeleteKey(std::string_view key) { return Change(key, UnsavedChanges::Deleted{}, "delete"); }

bool PrefsStore::DeleteAll() {
    constexpr std::string_view kAction = "delete every key";
    if (unsaved_.Empty()) {
        const int result = StepChange({}, nullptr);
        if (result != SQLITE_DONE) unsaved_.KeepDeleteAll();
        return Saved(result, kAction, nullptr);
    }
    unsaved_.KeepDeleteAll();
    return Saved(SaveUnsaved(), kAction, nullptr);
}

}  // namespace engine
