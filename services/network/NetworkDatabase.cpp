// Realtime database calls over REST, one at a time.
#include "services/network/NetworkDatabase.h"

#include "services/database/DatabaseError.h"

namespace services::network {
namespace {

// The error of a failed request: a refusal by the database's rules, a refused key, or the network.
ServiceError ErrorOf(const DatabaseResult& result) {
    // The kind of failure is read from the start of the error text, so these prefixes must match
    // the wording RestDatabase produces. Any other text, such as "status 500", ends as
    // NetworkError.
    if (result.error.rfind("key ", 0) == 0) return MakeDatabaseError(DatabaseError::InvalidKey, result.error);
    if (result.error.rfind("status 401", 0) == 0 || result.error.rfind("status 403", 0) == 0) {
        return MakeDatabaseError(DatabaseError::PermissionDenied, result.error);
    }
    return MakeDatabaseError(DatabaseError::NetworkError, result.error);
}

ServiceError Gone() { return MakeDatabaseError(DatabaseError::Disconnected, "the database was shut down"); }

template <class T>
void End(TaskSource<T>& source, const DatabaseResult& result, T value) {
    if (result.ok) {
        source.SetResult(std::move(value));
    } else {
        source.SetFailure(ErrorOf(result));
    }
}

}  // namespace

NetworkDatabase::NetworkDatabase(HttpClient& http, RestDatabaseSettings settings) : rest_(http, std::move(settings)) {}

// The call in flight is failed first, then the waiting ones in the order they were made, so no
// caller is left with a task that never ends.
NetworkDatabase::~NetworkDatabase() {
    if (running_) running_();
    for (auto& [call, abandon] : queue_) abandon();
}

// The snapshot is named after the last key of the path, or has an empty name at the root. Both
// closures hold the source: the first ends the task with the answer, the second ends it if the
// database goes first.
Task<DataSnapshot> NetworkDatabase::Read(const std::vector<std::string>& path) {
    TaskSource<DataSnapshot> source;
    const std::string key = path.empty() ? std::string() : path.back();
    Enqueue(
        [this, source, path, key](std::function<void()> finished) mutable {
            rest_.Get(path, [source, key, finished](const DatabaseResult& result) mutable {
                // The task ends before finished() runs, so this result is out before the next call
                // starts. A call made by a continuation here finds busy_ still true and just joins
                // the queue.
                End(source, result, DataSnapshot(key, result.value));
                finished();
            });
        },
        [source]() mutable { source.SetFailure(Gone()); });
    return source.task();
}

Task<Done> NetworkDatabase::Write(const std::vector<std::string>& path, nlohmann::json value) {
    TaskSource<Done> source;
    // The value moves into the closure because the call may wait in the queue long after the
    // caller has returned.
    Enqueue(
        [this, source, path, value = std::move(value)](std::function<void()> finished) mutable {
            // A PUT of null removes the node, as the interface asks.
            rest_.Put(path, value, [source, finished](const DatabaseResult& result) mutable {
                End(source, result, Done{});
                finished();
            });
        },
        [source]() mutable { source.SetFailure(Gone()); });
    return source.task();
}

Task<Done> NetworkDatabase::Update(const std::vector<std::string>& path, nlohmann::json children) {
    TaskSource<Done> source;
    Enqueue(
        [this, source, path, children = std::move(children)](std::function<void()> finished) mutable {
            rest_.Patch(path, children, [source, finished](const DatabaseResult& result) mutable {
                End(source, result, Done{});
                finished();
            });
        },
        [source]() mutable { source.SetFailure(Gone()); });
    return source.task();
}

// For calls A, B and C made in a row, A starts here, while B and C wait until the call before them
// finishes.
void NetworkDatabase::Enqueue(Call call, Abandon abandon) {
    queue_.emplace_back(std::move(call), std::move(abandon));
    if (!busy_) StartNext();
}

void NetworkDatabase::StartNext() {
    // A call refused at once (a bad key) finishes inside its own start: the loop goes on with the
    // next one instead of recursing.
    while (!queue_.empty()) {
        // Taken off the queue before it starts, so the entry is in running_ or in queue_ but never
        // in both, and the destructor abandons it once.
        auto [call, abandon] = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        running_ = std::move(abandon);
        enum class Phase { Starting, FinishedAtOnce, Waiting };
        // Shared with the callback, which may run long after this function has returned.
        auto phase = std::make_shared<Phase>(Phase::Starting);
        call([this, phase] {
            running_ = nullptr;
            busy_ = false;
            // Still Starting means call() has not returned, so the loop below moves on by itself.
            // Otherwise the answer came later, no loop is running, and the next call must be
            // started from here.
            if (*phase == Phase::Starting) {
                *phase = Phase::FinishedAtOnce;
            } else {
                StartNext();
            }
        });
        if (*phase == Phase::FinishedAtOnce) continue;
        *phase = Phase::Waiting;
        // busy_ stays true, which keeps Enqueue from starting a second call beside this one.
        return;
    }
}

}  // namespace services::network
