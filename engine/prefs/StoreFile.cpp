// The progress store's file on SQLite.
//
// The file holds one table, prefs(key, kind, value), and carries our application id, so a
// database written by some other program is never taken for a store. Another copy of the game may
// be opening the same file at the same moment (opening is serialised by StoreOpenLock, but a file
// system without locks gives no such promise), so the file's identity is read in one transaction,
// and a fresh store is made in a writing transaction that checks again that the file is empty.
#include "engine/prefs/StoreFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kApplicationId = 0x43445053;  // "CDPS"
constexpr int kLayoutVersion = 1;

// The first row of a one-off query: its first column as a number and as text.
struct Row {
    int result = SQLITE_OK;
    sqlite3_int64 number = 0;
    std::string text;
};

Row QueryRow(sqlite3* db, const char* sql) {
    Row row;
    sqlite3_stmt* statement = nullptr;
    row.result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (row.result == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            row.number = sqlite3_column_int64(statement, 0);
            if (const unsigned char* text = sqlite3_column_text(statement, 0)) {
                row.text.assign(reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            }
        } else if (step != SQLITE_DONE) {
            row.result = step;
        }
    }
    sqlite3_finalize(statement);
    return row;
}

// What a failing SQLite call says about the file. A busy file is never a damaged one: another
// process is only holding its lock.
StoreVerdict VerdictOf(int result) {
    switch (result & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return StoreVerdict::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreVerdict::Busy;
        default: return StoreVerdict::Unwritable;
    }
}

StoreConnection Failed(sqlite3*& db, StoreVerdict verdict, std::string reason) {
    sqlite3_close(db);
    db = nullptr;
    return StoreConnection{nullptr, verdict, std::move(reason)};
}

StoreConnection FailedWith(sqlite3*& db, int result) { return Failed(db, VerdictOf(result), sqlite3_errstr(result)); }

std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

bool HasLeftoverLog(const fs::path& file) { return SizeOf(file.string() + "-wal") > 0; }

// Looks at the bytes before SQLite does: given an empty file beside a write-ahead log, SQLite
// deletes the log, and a connection to a damaged file may fold its log into it on closing.
std::optional<StoreConnection> LookAtTheBytes(const fs::path& file) {
    if (SizeOf(file) == 0) {
        if (HasLeftoverLog(file)) return StoreConnection{nullptr, StoreVerdict::Damaged, "it is empty but has a write-ahead log"};
        return std::nullopt;
    }
    static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char header[sizeof kHeader] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return StoreConnection{nullptr, StoreVerdict::Unusable, "the file cannot be read"};
    in.read(header, sizeof header);
    if (in.gcount() != static_cast<std::streamsize>(sizeof header) || !std::equal(header, header + sizeof header, kHeader)) {
        return StoreConnection{nullptr, StoreVerdict::Damaged, "it is not a SQLite database"};
    }
    return std::nullopt;
}

// What the checks found in a file that opened.
struct Layout {
    StoreVerdict verdict = StoreVerdict::Ready;
    bool fresh = false;
    std::string reason;
};

Layout LayoutFailure(int result) { return Layout{VerdictOf(result), false, sqlite3_errstr(result)}; }

// An empty database: no tables and no application id (a store always has both).
bool IsEmpty(sqlite3* db, Layout& layout) {
    const Row applicationId = QueryRow(db, "PRAGMA application_id");
    const Row objects = QueryRow(db, "SELECT count(*) FROM sqlite_master");
    for (const Row* row : {&applicationId, &objects}) {
        if (row->result != SQLITE_OK) {
            layout = LayoutFailure(row->result);
            return false;
        }
    }
    if (applicationId.number == 0 && objects.number == 0) return true;
    if (applicationId.number != kApplicationId) layout = Layout{StoreVerdict::Damaged, false, "it is not a progress store"};
    return false;
}

// The checks of a file that is not empty: our layout, of a version we know, and sound.
Layout CheckStore(sqlite3* db) {
    const Row version = QueryRow(db, "PRAGMA user_version");
    if (version.result != SQLITE_OK) return LayoutFailure(version.result);
    if (version.number > kLayoutVersion) {
        return Layout{StoreVerdict::Unusable, false,
                      "it was written by a newer version of the game (layout " + std::to_string(version.number) + ")"};
    }
    if (version.number != kLayoutVersion) return Layout{StoreVerdict::Damaged, false, "its layout version is unknown"};
    const Row check = QueryRow(db, "PRAGMA quick_check");
    if (check.result != SQLITE_OK) return LayoutFailure(check.result);
    if (check.text != "ok") return Layout{StoreVerdict::Damaged, false, "integrity check: " + check.text};
    const Row columns =
        QueryRow(db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'kind', 'value')");
    if (columns.result != SQLITE_OK) return LayoutFailure(columns.result);
    if (columns.number != 3) return Layout{StoreVerdict::Damaged, false, "its table layout is not a progress store's"};
    return Layout{};
}

// Reads the file's identity and layout in one read transaction, so that another process
// committing in between cannot make the answers disagree. Nothing is written.
Layout CheckLayout(sqlite3* db) {
    const int begun = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (begun != SQLITE_OK) return LayoutFailure(begun);
    Layout layout;
    if (IsEmpty(db, layout)) {
        layout.fresh = true;
    } else if (layout.verdict == StoreVerdict::Ready) {
        layout = CheckStore(db);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return layout;
}

// Makes the store's table in an empty file. The emptiness is checked again inside the writing
// transaction: another process may have made the store since the first look.
StoreConnection CreateLayout(sqlite3*& db) {
    const int begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (begun != SQLITE_OK) return FailedWith(db, begun);
    Layout layout;
    if (!IsEmpty(db, layout)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (layout.verdict != StoreVerdict::Ready) return Failed(db, layout.verdict, layout.reason);
        return Failed(db, StoreVerdict::Busy, "another process made the store meanwhile");
    }
    const std::string create = StoreLayoutSql() + " COMMIT;";
    const int created = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (created != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return FailedWith(db, created);
    }
    return StoreConnection{db, StoreVerdict::Ready, {}};
}

StoreConnection UseJournal(sqlite3*& db, const fs::path& file, PrefsStore::Sync sync) {
    const Row journal = QueryRow(db, "PRAGMA journal_mode = WAL");
    if (journal.result != SQLITE_OK) return FailedWith(db, journal.result);
    if (journal.text != "wal") {
        Log::Warning("Player progress store " + file.string() + " cannot use a write-ahead log (journal mode '" +
                     journal.text + "'); writes are slower");
    }
    const char* level = sync == PrefsStore::Sync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    const int synced = sqlite3_exec(db, level, nullptr, nullptr, nullptr);
    if (synced != SQLITE_OK) return FailedWith(db, synced);
    return StoreConnection{db, StoreVerdict::Ready, {}};
}

// "file:" URI text for a path: SQLite decodes %HH escapes, and '?' and '#' would end the path.
std::string UriPath(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// A read-only connection whose layout has been checked. A store closed cleanly has no log, and
// SQLite cannot read it in WAL mode where it cannot make the shared-memory file; the file alone
// then holds everything, so it is read as unchanging.
StoreConnection OpenForReading(const fs::path& file, bool asUnchanging) {
    sqlite3* db = nullptr;
    const std::string name = asUnchanging ? UriPath(file) + "?immutable=1" : file.string();
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (asUnchanging ? SQLITE_OPEN_URI : 0);
    const int opened = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (opened != SQLITE_OK) return FailedWith(db, opened);
    sqlite3_extended_result_codes(db, 1);
    const Layout layout = CheckLayout(db);
    if (layout.verdict != StoreVerdict::Ready) return Failed(db, layout.verdict, layout.reason);
    if (layout.fresh) return Failed(db, StoreVerdict::Unusable, "it holds no saved progress");
    return StoreConnection{db, StoreVerdict::Ready, {}};
}

// Copies a checked connection's database into one in memory, and closes it.
StoreConnection CopyIntoMemory(StoreConnection source) {
    if (source.verdict != StoreVerdict::Ready) return source;
    sqlite3* copy = nullptr;
    int result = sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source.db, "main");
        result = backup == nullptr ? sqlite3_errcode(copy) : sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (result == SQLITE_DONE) result = finished;
    }
    sqlite3_close(source.db);
    if (result != SQLITE_OK) return FailedWith(copy, result);
    sqlite3_extended_result_codes(copy, 1);
    return StoreConnection{copy, StoreVerdict::Ready, {}};
}

// A log with no shared-memory file beside it, in a folder where SQLite cannot make one: the file
// and its log are copied to a private temporary folder and read there, log included.
StoreConnection ReadThroughTemporaryCopy(const fs::path& file) {
    static int counter = 0;
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error) / ("core-defense-progress-" + std::to_string(::getpid()) +
                                                              "-" + std::to_string(++counter));
    const fs::path copy = folder / file.filename();
    bool copied = !error && fs::create_directory(folder, error);
    copied = copied && fs::copy_file(file, copy, error);
    copied = copied && fs::copy_file(file.string() + "-wal", copy.string() + "-wal", error);
    StoreConnection read =
        copied ? CopyIntoMemory(OpenForReading(copy, false))
               : StoreConnection{nullptr, StoreVerdict::Unusable, "it could not be copied to read its log: " + error.message()};
    fs::remove_all(folder, error);
    return read;
}

}  // namespace

std::string StoreLayoutSql() {
    return "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) + "; PRAGMA user_version = " + std::to_string(kLayoutVersion) + ";";
}

StoreConnection OpenStoreFile(const fs::path& file, const PrefsStore::Options& options) {
    if (std::optional<StoreConnection> early = LookAtTheBytes(file)) return *early;

    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
    if (opened != SQLITE_OK) return FailedWith(db, opened);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, std::max(0, options.busyTimeoutMs));
    // Until the file is known to be a sound store, closing must leave its log alone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) return Failed(db, StoreVerdict::Unwritable, "the file is read-only");

    // Read-only checks first, so a file that is not ours is set aside exactly as it was.
    const Layout layout = CheckLayout(db);
    if (layout.verdict != StoreVerdict::Ready) return Failed(db, layout.verdict, layout.reason);
    if (layout.fresh) {
        const StoreConnection created = CreateLayout(db);
        if (created.verdict != StoreVerdict::Ready) return created;
    }
    const StoreConnection journaled = UseJournal(db, file, options.sync);
    if (journaled.verdict != StoreVerdict::Ready) return journaled;
    // A sound store folds its log back into the file when the game closes it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return StoreConnection{db, StoreVerdict::Ready, {}};
}

StoreConnection ReadStoreIntoMemory(const fs::path& file) {
    StoreConnection read = CopyIntoMemory(OpenForReading(file, false));
    if (read.verdict != StoreVerdict::Unwritable) return read;
    return HasLeftoverLog(file) ? ReadThroughTemporaryCopy(file) : CopyIntoMemory(OpenForReading(file, true));
}

namespace {

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string AsideBaseName(const fs::path& file) {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr || std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0) {
        std::snprintf(stamp, sizeof stamp, "%lld", static_cast<long long>(now));
    }
    return file.string() + ".damaged-" + stamp;
}

}  // namespace

bool SetStoreAside(const fs::path& file, fs::path& aside, std::string& problem) {
    const std::string base = AsideBaseName(file);
    const auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                           [&name](const char* companion) { return Exists(name + companion); });
    };
    std::string target = base;
    for (int counter = 2; taken(target); ++counter) {
        if (counter > 9999) {
            problem = "every name for the set-aside copy is taken";
            return false;
        }
        target = base + "-" + std::to_string(counter);
    }
    std::error_code error;
    if (Exists(file)) {
        fs::rename(file, target, error);
        if (error) {
            problem = error.message();
            return false;
        }
    }
    for (const char* companion : kCompanions) {
        const fs::path from = file.string() + companion;
        if (!Exists(from)) continue;
        fs::rename(from, target + companion, error);
        if (error) {
            problem = "moving " + from.string() + ": " + error.message();
            return false;
        }
    }
    aside = target;
    return true;
}

}  // namespace engine
