// The local realtime database on SQLite.
#include "services/database/LocalDatabase.h"

#include <sqlite3.h>

#include <set>

#include "engine/core/Log.h"
#include "services/core/LocalFiles.h"
#include "services/database/DatabaseError.h"

namespace services {
namespace fs = std::filesystem;

namespace {

// Marks the file as ours, so another program's database is never read as the tree.
constexpr int kApplicationId = 0x43444442;  // "CDDB"

// Runs one or more statements whose rows are not wanted. On failure `problem` gets SQLite's
// message, and on success it is left untouched.
bool Exec(sqlite3* db, const char* sql, std::string& problem) {
    char* message = nullptr;
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (result == SQLITE_OK) return true;
    // SQLite may fail without giving a message, so the text for the result code stands in.
    // sqlite3_free accepts null.
    problem = message ? message : sqlite3_errstr(result);
    sqlite3_free(message);
    return false;
}

// The first column of the first row, as text; none when the query fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return std::nullopt;
    }
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        // The text belongs to the statement, so it is copied before sqlite3_finalize frees it. An
        // SQL NULL becomes "", as does a query without rows, so none means only failure.
        text = value ? reinterpret_cast<const char*>(value) : "";
    } else if (step == SQLITE_DONE) {
        text = "";
    } else {
        problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return text;
}

// Sets `value` at `path` inside `tree`; a null value removes the node and parents left empty.
void SetAt(nlohmann::json& tree, const std::vector<std::string>& path, std::size_t from, nlohmann::json value) {
    // The path is used up, so this is the node itself. With an empty path the whole tree is
    // replaced.
    if (from == path.size()) {
        tree = std::move(value);
        return;
    }
    if (!tree.is_object()) {
        // Removing something below a missing or scalar node has nothing to do, and must not turn a
        // scalar into an object. A real value does replace the scalar with an object.
        if (value.is_null()) return;
        tree = nlohmann::json::object();
    }
    // operator[] adds a null member for a missing key. If nothing is stored in it, the check after
    // the recursion erases it again.
    nlohmann::json& child = tree[path[from]];
    SetAt(child, path, from + 1, std::move(value));
    // Runs at each level on the way back up. Removing Users/abc from {"Users":{"abc":1}} erases
    // "abc", finds "Users" empty and erases that too, leaving {}.
    const bool empty = child.is_null() || (child.is_object() && child.empty());
    if (empty) tree.erase(path[from]);
}

// Walks down one key at a time and returns null when a key is missing or its parent is not an
// object. An empty path gives the root. The pointer leads into `tree`, so it holds only until the
// tree changes.
const nlohmann::json* Find(const nlohmann::json& tree, const std::vector<std::string>& path) {
    const nlohmann::json* node = &tree;
    for (const std::string& key : path) {
        if (!node->is_object()) return nullptr;
        const auto found = node->find(key);
        if (found == node->end()) return nullptr;
        node = &*found;
    }
    return node;
}

}  // namespace

LocalDatabase::LocalDatabase(fs::path dataFolder) : file_(std::move(dataFolder) / kFileName) {}

// Queued jobs hold a bare `this`, so they must finish before the members go. Closing is itself a
// job, because the connection belongs to the worker, and the second wait lets it end.
LocalDatabase::~LocalDatabase() {
    worker_.WaitIdle();
    worker_.Run([this] { Close(); });
    worker_.WaitIdle();
}

void LocalDatabase::Open() {
    // Opened at the first call, so a run that never uses the database leaves no file behind.
    if (opened_) return;
    // Set before the attempt, so a failed opening is not tried again at every call.
    opened_ = true;
    std::string problem;
    if (OpenFile(problem) && LoadTree(problem)) return;
    // The connection must be released before its file is moved. OpenFile and LoadTree leave it
    // open when they fail.
    Close();
    tree_ = nlohmann::json::object();
    std::string asideProblem;
    const auto aside = SetFileAside(file_, asideProblem);
    if (!aside) {
        engine::Log::Error("Online database " + file_.string() + " cannot be used (" + problem +
                           ") and cannot be moved aside (" + asideProblem + "); changes will not be kept");
        // `db_` is null here, so reads see an empty tree and Persist refuses each change that
        // would write rows.
        return;
    }
    engine::Log::Error("Online database " + file_.string() + " is damaged (" + problem + "); kept it as " +
                       aside->filename().string() + " and started a fresh one");
    std::string freshProblem;
    // A new file has no rows, so LoadTree is not needed and `tree_` stays empty.
    if (!OpenFile(freshProblem)) {
        engine::Log::Error("Online database " + file_.string() + " cannot be made (" + freshProblem +
                           "); changes will not be kept");
        Close();
    }
}

bool LocalDatabase::OpenFile(std::string& problem) {
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    // NOMUTEX leaves out SQLite's own locking of the connection, which holds only while a single
    // thread uses it at a time: the worker. A folder that could not be made shows up here as a
    // failed open.
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite hands back a connection even when opening fails, except when it cannot allocate
        // one.
        problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    const auto check = QueryText(db_, "PRAGMA quick_check", problem);
    if (!check) return false;
    if (*check != "ok") {
        problem = "integrity check: " + *check;
        return false;
    }
    const auto id = QueryText(db_, "PRAGMA application_id", problem);
    const auto tables = QueryText(db_, "SELECT count(*) FROM sqlite_master", problem);
    if (!id || !tables) return false;
    // The id alone vouches for the `nodes` table, which is why both are made in one transaction
    // below.
    if (*id == std::to_string(kApplicationId)) return true;
    // Without our id, only a file with an empty schema may be taken over.
    if (*tables != "0") {
        problem = "it holds another program's database";
        return false;
    }
    const std::string layout = "BEGIN IMMEDIATE; PRAGMA application_id = " + std::to_string(kApplicationId) +
                               "; CREATE TABLE nodes(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL); COMMIT;";
    if (Exec(db_, layout.c_str(), problem)) return true;
    std::string ignored;
    // sqlite3_exec stops at the first failing statement and may leave the transaction open.
    // `ignored` keeps the rollback from replacing the real reason in `problem`.
    Exec(db_, "ROLLBACK", ignored);
    return false;
}

// Builds the tree aside and puts it in `tree_` only when every row has been read. One unreadable
// row fails the whole load, and Open then sets the file aside.
bool LocalDatabase::LoadTree(std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM nodes", -1, &statement, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    nlohmann::json tree = nlohmann::json::object();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        // Parsing without exceptions returns a discarded value for bad text. A missing text is
        // parsed as "", which is not JSON either.
        nlohmann::json value = nlohmann::json::parse(text ? text : "", nullptr, false);
        if (!key || value.is_discarded()) {
            problem = std::string("the node \"") + (key ? key : "") + "\" is not valid JSON";
            // sqlite3_close refuses a connection that still has unfinalized statements, so each
            // way out finalizes first.
            sqlite3_finalize(statement);
            return false;
        }
        tree[key] = std::move(value);
    }
    sqlite3_finalize(statement);
    // The loop also ends on a read error, and a partly read tree must not pass for the whole.
    if (step != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    tree_ = std::move(tree);
    return true;
}

// Writes all rows in one transaction, or none of them. It doesn't touch `tree_`; Change replaces
// that once this has succeeded.
bool LocalDatabase::Persist(const RowChanges& changes, std::string& problem) {
    if (!db_) {
        problem = "the database file could not be opened";
        return false;
    }
    if (!Exec(db_, "BEGIN IMMEDIATE", problem)) return false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO nodes(key, value) VALUES(?, ?)", -1, &upsert, nullptr) ==
                  SQLITE_OK &&
              sqlite3_prepare_v2(db_, "DELETE FROM nodes WHERE key = ?", -1, &remove, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < changes.size(); ++i) {
        const auto& [key, value] = changes[i];
        sqlite3_stmt* statement = value.is_null() ? remove : upsert;
        // A statement that has been stepped must be reset before it can be bound again for the
        // next row.
        sqlite3_reset(statement);
        // TRANSIENT makes SQLite copy the bytes. `text` below needs this, as it is gone before the
        // step runs.
        sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!value.is_null()) {
            // Invalid UTF-8 is written as the replacement character, where the default handler
            // would throw on the worker.
            const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            sqlite3_bind_text(statement, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    // Read before the calls below can overwrite the connection's last error.
    if (!ok) problem = sqlite3_errmsg(db_);
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    std::string ignored;
    if (!ok) {
        Exec(db_, "ROLLBACK", ignored);
        return false;
    }
    if (Exec(db_, "COMMIT", problem)) return true;
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    Exec(db_, "ROLLBACK", ignored);
    return false;
}

// Closing a null connection does nothing, so this may be called twice or before any opening.
void LocalDatabase::Close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

Task<DataSnapshot> LocalDatabase::Read(const std::vector<std::string>& path) {
    TaskSource<DataSnapshot> source;
    worker_.Run([this, source, path]() mutable {
        Open();
        const nlohmann::json* node = Find(tree_, path);
        // An empty object reads as null, so a fresh database's root looks the same as a node that
        // was never set.
        const bool empty = !node || (node->is_object() && node->empty());
        source.SetResult(DataSnapshot(path.empty() ? "" : path.back(), empty ? nlohmann::json() : *node));
    });
    return source.task();
}

Task<Done> LocalDatabase::Change(std::function<void(nlohmann::json& tree)> change) {
    TaskSource<Done> source;
    worker_.Run([this, source, change = std::move(change)]() mutable {
        Open();
        // The change is made on a copy, so a change that cannot be written leaves the tree as it was.
        nlohmann::json next = tree_;
        change(next);
        // Writing null to the root clears the database: the tree becomes {} and every old row is
        // removed.
        if (next.is_null()) next = nlohmann::json::object();
        if (!next.is_object()) {
            source.SetFailure(MakeDatabaseError(DatabaseError::InvalidValue, "the root holds only named children"));
            return;
        }
        // The rows that differ: new or changed top-level nodes, and removed ones.
        RowChanges rows;
        // Nodes are compared whole. Going from {"A":1,"B":2} to {"B":3,"C":4} gives rows for B and
        // C here, and a removal of A in the next loop.
        for (auto it = next.begin(); it != next.end(); ++it) {
            const auto old = tree_.find(it.key());
            if (old == tree_.end() || *old != it.value()) rows.emplace_back(it.key(), it.value());
        }
        for (auto it = tree_.begin(); it != tree_.end(); ++it) {
            if (!next.contains(it.key())) rows.emplace_back(it.key(), nullptr);
        }
        std::string problem;
        // A change that alters nothing skips the file and succeeds, even without an open database.
        if (!rows.empty() && !Persist(rows, problem)) {
            source.SetFailure(MakeDatabaseError(DatabaseError::StorageFailed, "the change was not kept: " + problem));
            return;
        }
        tree_ = std::move(next);
        source.SetResult(Done{});
    });
    return source.task();
}

Task<Done> LocalDatabase::Write(const std::vector<std::string>& path, nlohmann::json value) {
    return Change([path, value = std::move(value)](nlohmann::json& tree) mutable { SetAt(tree, path, 0, std::move(value)); });
}

Task<Done> LocalDatabase::Update(const std::vector<std::string>& path, nlohmann::json children) {
    return Change([path, children = std::move(children)](nlohmann::json& tree) {
        // Each member gets its own full path, but all go into one copy of the tree and so one
        // transaction. With path Users/abc, {"a":1,"b":null} sets Users/abc/a and removes
        // Users/abc/b.
        for (auto it = children.begin(); it != children.end(); ++it) {
            std::vector<std::string> childPath = path;
            childPath.push_back(it.key());
            SetAt(tree, childPath, 0, it.value());
        }
    });
}

}  // namespace services
