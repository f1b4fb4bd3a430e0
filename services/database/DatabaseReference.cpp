// References into the realtime database: paths checked, values checked, calls handed on.
#include "services/database/DatabaseReference.h"

#include <cmath>

#include "services/database/DatabaseError.h"
#include "services/database/DatabaseKey.h"
#include "services/database/RealtimeDatabase.h"

namespace services {
namespace {

// Walks `value` without recursion, so a very deep value cannot exhaust the stack.
std::optional<std::string> CheckValue(const nlohmann::json& value) {
    // Checks keys and values before a call reaches the database. A refused path or key does not
    // throw: its problem text stays in the reference, and the next read or write turns it into a
    // failed task. Each call tests the reference first, then any value, and only then locks the
    // weak pointer to the database and hands the work on.
    struct Item {
        const nlohmann::json* node;
        int depth;
    };
    // The outermost value counts as level 1, so {"a":[1]} reaches level 3. The items point into
    // the caller's value, which must stay unchanged during the walk.
    std::vector<Item> pending{{&value, 1}};
    while (!pending.empty()) {
        const Item item = pending.back();
        pending.pop_back();
        const nlohmann::json& node = *item.node;
        // Tested before the node's own children are queued, so nothing below the first level past
        // the limit is visited.
        if (item.depth > kMaxValueDepth) return "a value may not be nested deeper than 32 levels";
        if (node.is_string() && !IsValidUtf8(node.get_ref<const std::string&>())) return "text must be valid UTF-8";
        if (node.is_number_float() && !std::isfinite(node.get<double>())) return "a number must be finite";
        if (node.is_binary()) return "binary values are not stored";
        if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                if (auto why = KeyProblem(it.key())) return "member \"" + it.key() + "\": " + *why;
                pending.push_back({&it.value(), item.depth + 1});
            }
        } else if (node.is_array()) {
            for (const nlohmann::json& element : node) pending.push_back({&element, item.depth + 1});
        }
    }
    return std::nullopt;
}

// A member key that is refused is a key problem; anything else in a value is a value problem.
DatabaseError CodeFor(const std::string& problem) {
    // Relies on the wording in CheckValue: only its message about a refused member key starts with
    // "member ". Changing that prefix there would turn the code into InvalidValue.
    return problem.rfind("member ", 0) == 0 ? DatabaseError::InvalidKey : DatabaseError::InvalidValue;
}

template <class T>
Task<T> Refused(DatabaseError code, std::string message) {
    // The task has already ended when the caller gets it, yet a continuation still waits for the
    // main-thread queue's next drain.
    return Task<T>::FromFailure(MakeDatabaseError(code, std::move(message)));
}

}  // namespace

std::optional<std::string> ValueProblem(const nlohmann::json& value) { return CheckValue(value); }

DatabaseReference::DatabaseReference(std::weak_ptr<RealtimeDatabase> database, std::vector<std::string> keys,
                                     std::string problem)
    : database_(std::move(database)), keys_(std::move(keys)), problem_(std::move(problem)) {}

std::string DatabaseReference::path() const { return JoinPath(keys_); }

std::string DatabaseReference::key() const { return keys_.empty() ? std::string() : keys_.back(); }

DatabaseReference DatabaseReference::Child(std::string_view key) const {
    DatabaseReference child = *this;
    // A reference that is already refused keeps its first problem, so a chain of Child calls
    // reports the earliest bad key.
    if (!child.valid()) return child;
    if (auto why = KeyProblem(key)) {
        // The refused key is not added, so path() of the result still names the parent; only the
        // problem text mentions the failure.
        child.problem_ = "child of \"" + path() + "\": " + *why;
        return child;
    }
    child.keys_.emplace_back(key);
    return child;
}

Task<DataSnapshot> DatabaseReference::GetValue() const {
    if (!valid()) return Refused<DataSnapshot>(DatabaseError::InvalidKey, problem_);
    // The locked pointer keeps the database alive until the call below has returned.
    auto database = database_.lock();
    if (!database) return Refused<DataSnapshot>(DatabaseError::Disconnected, "the database is not running");
    return database->Read(keys_);
}

Task<Done> DatabaseReference::SetValue(nlohmann::json value) const {
    if (!valid()) return Refused<Done>(DatabaseError::InvalidKey, problem_);
    // Comes before the lock, so a bad value is reported as such even when the database is gone.
    if (auto why = CheckValue(value)) return Refused<Done>(CodeFor(*why), *why);
    auto database = database_.lock();
    if (!database) return Refused<Done>(DatabaseError::Disconnected, "the database is not running");
    return database->Write(keys_, std::move(value));
}

Task<Done> DatabaseReference::UpdateChildren(nlohmann::json children) const {
    if (!valid()) return Refused<Done>(DatabaseError::InvalidKey, problem_);
    // An empty object passes and still reaches Update; null and lists are refused.
    if (!children.is_object()) return Refused<Done>(DatabaseError::InvalidValue, "an update is a set of named children");
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (auto why = KeyProblem(it.key())) return Refused<Done>(DatabaseError::InvalidKey, "child \"" + it.key() + "\": " + *why);
        // Each child's value starts again at level 1, as if set by its own SetValue; the update
        // object around it does not count towards the depth limit.
        if (auto why = CheckValue(it.value())) return Refused<Done>(CodeFor(*why), *why);
    }
    auto database = database_.lock();
    if (!database) return Refused<Done>(DatabaseError::Disconnected, "the database is not running");
    return database->Update(keys_, std::move(children));
}

// References hold the database weakly, so keeping one does not keep the database running.
DatabaseReference RealtimeDatabase::Root() { return DatabaseReference(weak_from_this(), {}, {}); }

DatabaseReference RealtimeDatabase::Reference(std::string_view path) {
    std::string problem;
    auto keys = SplitPath(path, &problem);
    // The key list is empty here just as for the root; the problem text is what tells the two
    // apart.
    if (!keys) return DatabaseReference(weak_from_this(), {}, problem);
    return DatabaseReference(weak_from_this(), std::move(*keys), {});
}

}  // namespace services
