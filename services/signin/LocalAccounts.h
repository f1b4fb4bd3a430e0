// The accounts of this machine, for the local sign-in and authentication: each has an id, a name
// and an e-mail. Kept in "accounts.json" in the data folder, together with the account chosen for
// silent sign-in, the ID tokens handed out and the authentication service's signed-in user. The
// file holds tokens, so it is readable by its owner only (mode 0600). A damaged file is reported,
// kept aside, and a fresh one started. Any thread; saving blocks, so backends save off the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/core/WorkerThread.h"

namespace services {

struct LocalAccount {
    std::string id;
    std::string name;
    std::string email;
};

class LocalAccounts {
public:
    static constexpr const char* kFileName = "accounts.json";

    // Reads `dataFolder`/accounts.json (a missing file means no accounts).
    explicit LocalAccounts(std::filesystem::path dataFolder);

    std::vector<LocalAccount> List() const;
    std::optional<LocalAccount> FindById(const std::string& id) const;
    // Names are matched exactly.
    std::optional<LocalAccount> FindByName(const std::string& name) const;
    // The account named `name`, made if there is none. An empty name is taken as "Player".
    LocalAccount FindOrCreate(const std::string& name);

    // The account the device signs in silently; empty when none.
    std::string chosen() const;
    void SetChosen(const std::string& accountId);

    // A fresh ID token for the account. TakeToken gives the account back once and forgets the
    // token, so tokens do not pile up in the file.
    std::string IssueToken(const std::string& accountId);
    std::optional<LocalAccount> TakeToken(const std::string& token);
    void RevokeAllTokens();

    // The authentication service's signed-in user, kept for the next run; empty when none.
    std::string session() const;
    void SetSession(const std::string& accountId);

    // Writes the file (atomically, mode 0600). False with `problem` when it cannot be written.
    bool Save(std::string& problem) const;

    const std::filesystem::path& file() const { return file_; }

    // Runs `job` on the accounts' own worker thread, after every job given before: the sign-in and
    // the authentication both save through it, so the file's writes keep their order.
    void Run(std::function<void()> job) { worker_.Run(std::move(job)); }
    void WaitIdle() { worker_.WaitIdle(); }

private:
    void Load();
    std::optional<LocalAccount> FindLocked(const std::string& field, const std::string& value) const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    nlohmann::json data_;
    bool keepFileAlone_ = false;  // a damaged file that could not be moved aside is never written over
    WorkerThread worker_;  // last: its jobs finish before the rest goes
};

// A random hexadecimal text of `bytes` bytes, for ids and tokens.
std::string RandomHex(std::size_t bytes);

}  // namespace services
