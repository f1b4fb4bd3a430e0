// The accounts file of this machine.
#include "services/signin/LocalAccounts.h"

#include <cctype>
#include <random>

#include "engine/core/Log.h"
#include "services/core/LocalFiles.h"

namespace services {
namespace {

// Keeps the machine's accounts, chosen id, session and tokens in one JSON document in memory,
// guarded by mutex_. The constructor loads it from the file; later calls read or change memory
// only, and nothing reaches the disk until Save writes the whole document. Searches made with the
// lock held go through FindLocked, so public methods never call each other under the mutex. When
// the file is missing or unusable, Load starts from the empty document built here, which also
// supplies the top-level fields a usable file lacks.
nlohmann::json EmptyData() {
    return {{"accounts", nlohmann::json::array()}, {"chosen", ""}, {"session", ""}, {"tokens", nlohmann::json::object()}};
}

// True when `data` has the fields in the types the file needs.
bool WellFormed(const nlohmann::json& data) {
    // Text that failed to parse arrives as a discarded value and is refused here.
    if (!data.is_object()) return false;
    const auto accounts = data.find("accounts");
    if (accounts == data.end() || !accounts->is_array()) return false;
    for (const nlohmann::json& account : *accounts) {
        if (!account.is_object()) return false;
        for (const char* field : {"id", "name", "email"}) {
            if (!account.contains(field) || !account[field].is_string()) return false;
        }
    }
    // These may be absent, as Load fills them in, but with a wrong type a later get<std::string>()
    // would throw.
    for (const char* field : {"chosen", "session"}) {
        if (data.contains(field) && !data[field].is_string()) return false;
    }
    if (data.contains("tokens")) {
        if (!data["tokens"].is_object()) return false;
        for (const auto& owner : data["tokens"]) {
            if (!owner.is_string()) return false;
        }
    }
    return true;
}

// Keeps ASCII letters and digits in lower case and turns each run of other bytes into one dot,
// with none at the start or end. "Zoë Runner" gives "zo.runner": the two UTF-8 bytes of ë and the
// space make a single dot. A name with nothing to keep gives "player".
std::string EmailFor(const std::string& name) {
    std::string local;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) && byte < 0x80) local += static_cast<char>(std::tolower(byte));
        else if (!local.empty() && local.back() != '.') local += '.';
    }
    while (!local.empty() && local.back() == '.') local.pop_back();
    if (local.empty()) local = "player";
    return local + "@players.core-defense.local";
}

LocalAccount FromJson(const nlohmann::json& account) {
    return {account["id"].get<std::string>(), account["name"].get<std::string>(), account["email"].get<std::string>()};
}

}  // namespace

// Takes the low eight bits of each draw and writes them as two digits, high half first: 0xA7 gives
// "a7", and 10 bytes give 20 characters.
std::string RandomHex(std::size_t bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned value = device() & 0xFFu;
        text += kDigits[value >> 4];
        text += kDigits[value & 0xFu];
    }
    return text;
}

LocalAccounts::LocalAccounts(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / kFileName) { Load(); }

// Takes no lock: it runs in the constructor, before another thread can have the object.
void LocalAccounts::Load() {
    data_ = EmptyData();
    std::string problem;
    const std::optional<std::string> text = ReadWholeFile(file_, problem);
    if (!text && problem.empty()) return;  // no file yet
    if (text) {
        nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
        if (WellFormed(data)) {
            const nlohmann::json defaults = EmptyData();
            // The const accessors read their field with operator[], which needs the key to exist.
            for (auto& [key, value] : defaults.items()) {
                if (!data.contains(key)) data[key] = value;
            }
            data_ = std::move(data);
            return;
        }
        problem = "not a list of accounts";
    }
    // A file that cannot be used is moved aside, never written over: nothing in it is lost.
    std::string asideProblem;
    const auto aside = SetFileAside(file_, asideProblem);
    keepFileAlone_ = !aside;
    engine::Log::Error("Accounts file " + file_.string() + " is damaged (" + problem + "); " +
                       (aside ? "kept it as " + aside->filename().string() + " and started with no accounts"
                              : "it cannot be moved aside (" + asideProblem + "), so accounts of this run are not kept"));
}

// The caller must hold mutex_, which is not recursive. Gives a copy of the first match in file
// order.
std::optional<LocalAccount> LocalAccounts::FindLocked(const std::string& field, const std::string& value) const {
    for (const nlohmann::json& account : data_["accounts"]) {
        if (account[field].get<std::string>() == value) return FromJson(account);
    }
    return std::nullopt;
}

std::vector<LocalAccount> LocalAccounts::List() const {
    std::lock_guard lock(mutex_);
    std::vector<LocalAccount> list;
    for (const nlohmann::json& account : data_["accounts"]) list.push_back(FromJson(account));
    return list;
}

std::optional<LocalAccount> LocalAccounts::FindById(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return FindLocked("id", id);
}

std::optional<LocalAccount> LocalAccounts::FindByName(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return FindLocked("name", name);
}

LocalAccount LocalAccounts::FindOrCreate(const std::string& name) {
    const std::string wanted = name.empty() ? "Player" : name;
    // Search and insertion share one lock, so two threads asking for the same new name get one
    // account.
    std::lock_guard lock(mutex_);
    if (auto found = FindLocked("name", wanted)) return *found;
    LocalAccount account{"local-" + RandomHex(10), wanted, EmailFor(wanted)};
    data_["accounts"].push_back({{"id", account.id}, {"name", account.name}, {"email", account.email}});
    return account;
}

std::string LocalAccounts::chosen() const {
    std::lock_guard lock(mutex_);
    return data_["chosen"].get<std::string>();
}

void LocalAccounts::SetChosen(const std::string& accountId) {
    std::lock_guard lock(mutex_);
    data_["chosen"] = accountId;
}

std::string LocalAccounts::IssueToken(const std::string& accountId) {
    const std::string token = "local-token-" + RandomHex(24);
    std::lock_guard lock(mutex_);
    data_["tokens"][token] = accountId;
    return token;
}

std::optional<LocalAccount> LocalAccounts::TakeToken(const std::string& token) {
    std::lock_guard lock(mutex_);
    nlohmann::json& tokens = data_["tokens"];
    const auto found = tokens.find(token);
    // An empty token is refused even if the file has an entry under an empty key.
    if (token.empty() || found == tokens.end()) return std::nullopt;
    // Copied before the erase, which invalidates `found`. The token is spent even when its owner
    // is no longer listed.
    const std::string owner = found->get<std::string>();
    tokens.erase(found);
    return FindLocked("id", owner);
}

void LocalAccounts::RevokeAllTokens() {
    std::lock_guard lock(mutex_);
    data_["tokens"] = nlohmann::json::object();
}

std::string LocalAccounts::session() const {
    std::lock_guard lock(mutex_);
    return data_["session"].get<std::string>();
}

void LocalAccounts::SetSession(const std::string& accountId) {
    std::lock_guard lock(mutex_);
    data_["session"] = accountId;
}

bool LocalAccounts::Save(std::string& problem) const {
    if (keepFileAlone_) {
        problem = "the damaged accounts file could not be moved aside, so it is left as it is";
        return false;
    }
    // Only the snapshot is taken under the lock; the slow disk write comes after it, so readers do
    // not wait. Invalid UTF-8 in a name is written as a replacement character, where the default
    // handler would throw.
    std::string text;
    {
        std::lock_guard lock(mutex_);
        text = data_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return WriteFileAtomically(file_, text + "\n", /*ownerOnly=*/true, problem);
}

}  // namespace services
