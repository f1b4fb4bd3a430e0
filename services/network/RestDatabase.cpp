// The realtime database's REST requests: "<databaseUrl>/<path>.json?auth=<ID token>".
#include "services/network/RestDatabase.h"

#include "services/network/DatabasePath.h"
#include "services/network/JsonBody.h"
#include "services/network/UrlEncoding.h"

namespace services::network {
namespace {

// Helpers here turn an HttpResponse into a DatabaseResult, and RestDatabase builds the requests
// whose answers they read. Get, Patch and Put all go through Send, which joins the keys into a
// path, adds the token and records the request id in running_ until its answer arrives. Failures
// of every kind handled here, from a refused key to an unreadable body, reach the callback as a
// result with ok false and an error text.
DatabaseResult Failure(std::string error) {
    DatabaseResult result;
    result.error = std::move(error);
    return result;
}

// The database answers a refusal as {"error": "..."}.
std::string ServerError(const HttpResponse& response) {
    // The parse error is dropped because the body is only extra detail here: a 502 with an HTML
    // page still gives "status 502", while a 401 holding {"error": "Permission denied"} gives
    // "status 401: Permission denied".
    std::string ignored;
    const auto body = JsonBody::Parse(response.body, &ignored);
    std::string text = "status " + std::to_string(response.status);
    // The order of these tests matters: operator[] on a const object needs the key to exist, and
    // get<std::string> throws on a value that is not a string.
    if (body && body->is_object() && body->contains("error") && (*body)["error"].is_string()) {
        text += ": " + (*body)["error"].get<std::string>();
    }
    return text;
}

DatabaseResult Read(const HttpResponse& response) {
    // Checked before the status, since a request that failed in transport has no server answer to
    // describe.
    if (!response.transportOk) return Failure(response.error);
    if (!response.Ok()) return Failure(ServerError(response));
    std::string error;
    auto value = JsonBody::Parse(response.body, &error);
    if (!value) return Failure(error);
    DatabaseResult result;
    result.ok = true;
    result.value = std::move(*value);
    return result;
}

}  // namespace

RestDatabase::RestDatabase(HttpClient& http, RestDatabaseSettings settings)
    : http_(http), settings_(std::move(settings)) {
    while (!settings_.databaseUrl.empty() && settings_.databaseUrl.back() == '/') settings_.databaseUrl.pop_back();
}

RestDatabase::~RestDatabase() {
    // The completion lambdas in Send hold a bare this, so no request may outlive the object.
    for (const HttpClient::RequestId id : running_) http_.Cancel(id);
}

void RestDatabase::Get(const Keys& keys, Callback onDone) { Send("GET", keys, {}, std::move(onDone)); }

void RestDatabase::Patch(const Keys& keys, const nlohmann::json& children, Callback onDone) {
    if (!children.is_object()) {
        if (onDone) onDone(Failure("an update needs an object of children"));
        return;
    }
    Send("PATCH", keys, children.dump(), std::move(onDone));
}

void RestDatabase::Put(const Keys& keys, const nlohmann::json& value, Callback onDone) {
    Send("PUT", keys, value.dump(), std::move(onDone));
}

void RestDatabase::Send(const std::string& method, const Keys& keys, std::string body, Callback onDone) {
    std::string problem;
    const auto path = DatabasePath::Join(keys, &problem);
    if (!path) {
        if (onDone) onDone(Failure(problem));
        return;
    }
    HttpRequest request;
    request.method = method;
    request.url = settings_.databaseUrl + "/" + *path + ".json";
    // Encoded because a "&", "+" or "=" inside the token would otherwise change how the query is
    // split or decoded.
    if (!idToken_.empty()) request.url += "?auth=" + UrlEncoding::Component(idToken_);
    request.body = std::move(body);
    if (method != "GET") request.headers.emplace_back("Content-Type", "application/json");
    request.timeoutSeconds = settings_.timeoutSeconds;
    request.maxResponseBytes = settings_.maxResponseBytes;
    // The id is known only once Send returns; the callback runs later, on a drain.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = http_.Send(std::move(request), [this, id, onDone = std::move(onDone)](const HttpResponse& response) {
        // Erased before onDone runs, so the destructor does not cancel a request that has already
        // finished.
        running_.erase(*id);
        if (onDone) onDone(Read(response));
    });
    running_.insert(*id);
}

}  // namespace services::network
