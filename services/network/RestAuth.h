// The hosted authentication service over its REST interface: signs a Google account in with its
// ID token (accounts:signInWithIdp) and renews the session's ID token with its refresh token.
// The base URLs are settings, so the local emulator can stand in for the service.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>

#include "services/network/HttpClient.h"

namespace services::network {

struct RestAuthSettings {
    std::string identityToolkitUrl = "https://identitytoolkit.googleapis.com/v1";
    std::string secureTokenUrl = "https://securetoken.googleapis.com/v1";
    std::string apiKey;
    // Where the Google credential is said to come from; the service only records it.
    std::string requestUri = "http://localhost";
    double timeoutSeconds = 20.0;
};

struct AuthSession {
    std::string userId;
    std::string displayName;
    std::string email;
    std::string idToken;
    std::string refreshToken;
    int expiresInSeconds = 0;
};

struct AuthResult {
    bool ok = false;
    // The service's error code (its HTTP status, 0 for a failure that never reached it) and
    // its error name ("INVALID_IDP_RESPONSE"), or the transport's failure.
    int errorCode = 0;
    std::string errorMessage;
    AuthSession session;
};

class RestAuth {
public:
    using Callback = std::function<void(const AuthResult&)>;

    RestAuth(HttpClient& http, RestAuthSettings settings);
    ~RestAuth();  // cancels the requests still running
    RestAuth(const RestAuth&) = delete;
    RestAuth& operator=(const RestAuth&) = delete;

    // Signs in with a Google ID token (no access token).
    void SignInWithGoogle(const std::string& googleIdToken, Callback onDone);
    // A new ID token for the session; this answer carries no display name or e-mail.
    void Refresh(const std::string& refreshToken, Callback onDone);

private:
    void Post(std::string url, std::string contentType, std::string body,
              std::function<AuthResult(const HttpResponse&)> read, Callback onDone);
    std::string KeyQuery() const;

    HttpClient& http_;
    RestAuthSettings settings_;
    std::unordered_set<HttpClient::RequestId> running_;
};

}  // namespace services::network
