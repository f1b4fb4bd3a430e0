// Desktop Google account sign-in through the system browser: a listener on 127.0.0.1 with a port
// of the system's choosing takes the browser's redirect, the random state sent out must come back
// unchanged, and the authorization code is exchanged for tokens with its proof key (PKCE, S256).
// The code and the tokens never reach the log.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/network/HttpClient.h"

namespace httplib {
class Server;
}

namespace services::network {

struct OAuthSettings {
    std::string authorizationEndpoint = "https://accounts.google.com/o/oauth2/v2/auth";
    std::string tokenEndpoint = "https://oauth2.googleapis.com/token";
    // Where a disconnect withdraws the account's refresh token (the grant itself).
    std::string revokeEndpoint = "https://oauth2.googleapis.com/revoke";
    std::string clientId;
    // Installed apps get a secret that is not secret; sent only when set.
    std::string clientSecret;
    std::string scope = "openid email profile";
    double timeoutSeconds = 180.0;  // from the browser's opening to the redirect [Limits: > 0]
};

struct OAuthResult {
    bool ok = false;
    std::string error;  // why it failed, fit for the log
    std::string idToken;
    std::string accessToken;
    std::string refreshToken;
    int expiresInSeconds = 0;
};

class OAuthLoopback {
public:
    using Callback = std::function<void(const OAuthResult&)>;
    // Shows the authorization URL to the player (the app may hand it to xdg-open); false when it
    // could not.
    using OpenBrowser = std::function<bool(const std::string& url)>;

    OAuthLoopback(HttpClient& http, OAuthSettings settings);
    // Stops listening; a sign-in still running ends without its callback.
    ~OAuthLoopback();
    OAuthLoopback(const OAuthLoopback&) = delete;
    OAuthLoopback& operator=(const OAuthLoopback&) = delete;

    // Main thread. Begins a sign-in; onDone runs once on the main thread. False (and no
    // callback) when one is already running.
    bool Start(const OpenBrowser& openBrowser, Callback onDone);
    bool Running() const { return running_; }
    // The listener's port while running (0 otherwise).
    int Port() const { return port_; }

private:
    struct Control;

    void OnRedirect(bool stateMatches, const std::string& code, const std::string& error);
    void Exchange(const std::string& code);
    void Finish(OAuthResult result);
    void StopListening();

    HttpClient& http_;
    OAuthSettings settings_;
    std::shared_ptr<Control> control_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    std::thread watch_;
    std::thread closing_;  // joins the listener and the watch of the last sign-in
    bool running_ = false;
    int port_ = 0;
    std::string verifier_;
    std::string redirectUri_;
    Callback onDone_;
    HttpClient::RequestId exchange_ = 0;
};

}  // namespace services::network
