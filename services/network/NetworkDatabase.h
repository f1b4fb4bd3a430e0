// The realtime database backed by the hosted database's REST interface: the game's references
// read and write through it as through the local database. Calls are carried out one after the
// other, in the order they were made, as the database interface promises.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "services/database/RealtimeDatabase.h"
#include "services/network/RestDatabase.h"

namespace services::network {

class NetworkDatabase final : public RealtimeDatabase {
public:
    // `http` must outlive the database. Made with std::make_shared (references hold it weakly).
    NetworkDatabase(HttpClient& http, RestDatabaseSettings settings);
    // Calls not yet answered fail with Disconnected.
    ~NetworkDatabase() override;

    // The signed-in player's ID token, sent with every later call; empty sends none.
    void SetIdToken(std::string idToken) { rest_.SetIdToken(std::move(idToken)); }

    Task<DataSnapshot> Read(const std::vector<std::string>& path) override;
    Task<Done> Write(const std::vector<std::string>& path, nlohmann::json value) override;
    Task<Done> Update(const std::vector<std::string>& path, nlohmann::json children) override;

private:
    // One queued call: starts its request and calls `finished` once it has ended its task.
    using Call = std::function<void(std::function<void()> finished)>;
    // Ends the call's task with a failure when the database goes before it is answered.
    using Abandon = std::function<void()>;

    void Enqueue(Call call, Abandon abandon);
    void StartNext();

    RestDatabase rest_;
    std::deque<std::pair<Call, Abandon>> queue_;
    Abandon running_;  // the call in flight, if any
    bool busy_ = false;
};

}  // namespace services::network
