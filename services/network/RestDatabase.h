// The hosted realtime database over its REST interface: read a node with its whole subtree (GET),
// set some children of a node and keep the others (PATCH), replace a node (PUT). Requests carry
// the signed-in player's ID token; every answer comes back on the main thread.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "services/network/HttpClient.h"

namespace services::network {

struct RestDatabaseSettings {
    // "https://<project>.firebaseio.com" or a loopback stand-in; no trailing "/" needed.
    std::string databaseUrl;
    double timeoutSeconds = 20.0;
    std::size_t maxResponseBytes = 8u * 1024u * 1024u;
};

struct DatabaseResult {
    bool ok = false;
    std::string error;      // why it failed, fit for the log (no token)
    nlohmann::json value;   // the node's value (null when the node is absent)
};

class RestDatabase {
public:
    using Callback = std::function<void(const DatabaseResult&)>;
    using Keys = std::vector<std::string>;

    RestDatabase(HttpClient& http, RestDatabaseSettings settings);
    // Cancels the requests still running: their callbacks never run.
    ~RestDatabase();
    RestDatabase(const RestDatabase&) = delete;
    RestDatabase& operator=(const RestDatabase&) = delete;

    // The ID token sent with every later request; empty sends none.
    void SetIdToken(std::string idToken) { idToken_ = std::move(idToken); }

    // A refused key fails the request at once: the callback runs before the call returns.
    void Get(const Keys& keys, Callback onDone);
    // children must be a JSON object; its members replace those children of the node.
    void Patch(const Keys& keys, const nlohmann::json& children, Callback onDone);
    void Put(const Keys& keys, const nlohmann::json& value, Callback onDone);

private:
    void Send(const std::string& method, const Keys& keys, std::string body, Callback onDone);

    HttpClient& http_;
    RestDatabaseSettings settings_;
    std::string idToken_;
    std::unordered_set<HttpClient::RequestId> running_;
};

}  // namespace services::network
