// The realtime database kept on this machine: the JSON tree in a SQLite file in the data folder,
// one row per top-level node holding that node's subtree as a JSON document. Every change is
// written in one committed transaction before its task succeeds; a change that cannot be written
// fails and changes nothing. A damaged file is reported, kept aside, and a fresh one is started.
// All file work runs on the database's own worker thread; the file is opened at the first call.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/core/WorkerThread.h"
#include "services/database/RealtimeDatabase.h"

struct sqlite3;

namespace services {

class LocalDatabase final : public RealtimeDatabase {
public:
    static constexpr const char* kFileName = "online-database.db";

    // Opens (or makes) `dataFolder`/online-database.db. Use std::make_shared.
    explicit LocalDatabase(std::filesystem::path dataFolder);
    ~LocalDatabase() override;

    Task<DataSnapshot> Read(const std::vector<std::string>& path) override;
    Task<Done> Write(const std::vector<std::string>& path, nlohmann::json value) override;
    Task<Done> Update(const std::vector<std::string>& path, nlohmann::json children) override;

    // Blocks until every call made so far has been carried out (shutdown and tests).
    void WaitIdle() { worker_.WaitIdle(); }

private:
    // The rows a change writes: each top-level key with its new subtree, or null to remove it.
    using RowChanges = std::vector<std::pair<std::string, nlohmann::json>>;

    void Open();
    bool OpenFile(std::string& problem);
    bool LoadTree(std::string& problem);
    bool Persist(const RowChanges& changes, std::string& problem);
    void Close();
    // Applies `change` to a copy of the tree, writes the rows it touched, and keeps the copy.
    Task<Done> Change(std::function<void(nlohmann::json& tree)> change);

    std::filesystem::path file_;
    bool opened_ = false;    // worker only
    sqlite3* db_ = nullptr;  // worker only; null when the file could not be opened (changes then fail)
    nlohmann::json tree_ = nlohmann::json::object();  // worker only
    WorkerThread worker_;
};

}  // namespace services
