// Requests and answers of the hosted authentication's REST interface.
#include "services/network/RestAuth.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "services/network/JsonBody.h"
#include "services/network/UrlEncoding.h"

namespace services::network {
namespace {

// Builds the two token requests of the hosted authentication and turns their answers into an
// AuthResult. SignInWithGoogle trades a Google ID token for a session and Refresh trades a refresh
// token for a new ID token; both go through Post, each with its own reader. The readers share
// Body, which sorts out the failures before a field is read. running_ holds the ids of unanswered
// requests, whose callbacks point to this object, so the destructor can cancel them.
std::string Text(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "3600" (the service sends the lifetime as a text) or 3600.
int Seconds(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (!it->is_string()) return 0;
    try {
        // stoi throws on a text without a leading number and on one too large for an int; both
        // give 0, as a missing field does.
        return std::stoi(it->get<std::string>());
    } catch (const std::exception&) {
        return 0;
    }
}

// The code is the HTTP status when the service answered with a failure, and 0 when there was no
// usable answer.
AuthResult Failure(int code, std::string message) {
    AuthResult result;
    result.errorCode = code;
    result.errorMessage = std::move(message);
    return result;
}

// The body as an object, or a failure: a transport failure, the service's {"error": {...}}, or
// an answer that is not an object.
std::optional<nlohmann::json> Body(const HttpResponse& response, AuthResult& failure) {
    if (!response.transportOk) {
        failure = Failure(0, response.error);
        return std::nullopt;
    }
    std::string error;
    // Parsed before the status is checked, because a refusal carries its reason in the body. If
    // the body cannot be read, the message falls back to the status, such as "status 503".
    auto body = JsonBody::Parse(response.body, &error);
    if (!response.Ok()) {
        std::string message = "status " + std::to_string(response.status);
        if (body && body->is_object() && body->contains("error") && (*body)["error"].is_object()) {
            message = Text((*body)["error"], "message");
            // "INVALID_IDP_RESPONSE : Unable to parse id_token: <the token>": the service's
            // explanation may repeat what was sent, so only its error name is kept.
            message = message.substr(0, message.find(" : "));
        }
        failure = Failure(static_cast<int>(response.status), message);
        return std::nullopt;
    }
    if (!body || !body->is_object()) {
        failure = Failure(0, body ? "answer is not an object" : error);
        return std::nullopt;
    }
    return body;
}

AuthResult ReadSignIn(const HttpResponse& response) {
    AuthResult result;
    // On failure Body has already written the error into result, so it is returned as it stands.
    const auto body = Body(response, result);
    if (!body) return result;
    result.session.userId = Text(*body, "localId");
    result.session.displayName = Text(*body, "displayName");
    result.session.email = Text(*body, "email");
    result.session.idToken = Text(*body, "idToken");
    result.session.refreshToken = Text(*body, "refreshToken");
    result.session.expiresInSeconds = Seconds(*body, "expiresIn");
    if (result.session.userId.empty() || result.session.idToken.empty()) {
        // A new result is returned, so the fields already read do not travel with the failure.
        return Failure(0, "sign-in answer without a user id or ID token");
    }
    result.ok = true;
    return result;
}

AuthResult ReadRefresh(const HttpResponse& response) {
    AuthResult result;
    const auto body = Body(response, result);
    if (!body) return result;
    // This endpoint names its fields with underscores, unlike the sign-in answer. Name and email
    // are not read here, so they stay empty, and a missing user id is accepted.
    result.session.userId = Text(*body, "user_id");
    result.session.idToken = Text(*body, "id_token");
    result.session.refreshToken = Text(*body, "refresh_token");
    result.session.expiresInSeconds = Seconds(*body, "expires_in");
    if (result.session.idToken.empty()) return Failure(0, "token answer without an ID token");
    result.ok = true;
    return result;
}

}  // namespace

RestAuth::RestAuth(HttpClient& http, RestAuthSettings settings) : http_(http), settings_(std::move(settings)) {}

RestAuth::~RestAuth() {
    for (const HttpClient::RequestId id : running_) http_.Cancel(id);
}

std::string RestAuth::KeyQuery() const {
    // The text begins with "?", so it must follow a URL that has no query yet; without a key the
    // URL stays as it is.
    return settings_.apiKey.empty() ? std::string() : "?key=" + UrlEncoding::Component(settings_.apiKey);
}

void RestAuth::SignInWithGoogle(const std::string& googleIdToken, Callback onDone) {
    const nlohmann::json body = {
        {"postBody", UrlEncoding::Form({{"id_token", googleIdToken}, {"providerId", "google.com"}})},
        {"requestUri", settings_.requestUri},
        {"returnSecureToken", true},
        {"returnIdpCredential", true},
    };
    Post(settings_.identityToolkitUrl + "/accounts:signInWithIdp" + KeyQuery(), "application/json", body.dump(),
         &ReadSignIn, std::move(onDone));
}

void RestAuth::Refresh(const std::string& refreshToken, Callback onDone) {
    // Sent as a form, not as JSON, so the content type has to differ from the one SignInWithGoogle
    // uses.
    Post(settings_.secureTokenUrl + "/token" + KeyQuery(), "application/x-www-form-urlencoded",
         UrlEncoding::Form({{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}}), &ReadRefresh,
         std::move(onDone));
}

void RestAuth::Post(std::string url, std::string contentType, std::string body,
                    std::function<AuthResult(const HttpResponse&)> read, Callback onDone) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers.emplace_back("Content-Type", std::move(contentType));
    request.body = std::move(body);
    request.timeoutSeconds = settings_.timeoutSeconds;
    // The callback is built before Send returns the id, so both share this cell, which is filled
    // in afterwards. The callback must run after Send has returned; otherwise it would erase 0 and
    // the id inserted below would remain.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = http_.Send(std::move(request), [this, id, read = std::move(read), onDone = std::move(onDone)](
                                             const HttpResponse& response) {
        // Erased before onDone, and no member is used after it, so a callback that destroys this
        // object does not cancel its own request.
        running_.erase(*id);
        if (onDone) onDone(read(response));
    });
    running_.insert(*id);
}

}  // namespace services::network
