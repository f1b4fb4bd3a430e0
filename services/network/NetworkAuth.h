// The authentication service backed by the hosted sign-in's REST interface: a Google credential
// signs the player in, the session (user, refresh token) is kept between runs in a file only the
// player's account can read, and a kept session is current from the start and renewed at once.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/auth/Authentication.h"
#include "services/network/RestAuth.h"

namespace services::network {

class NetworkAuth final : public Authentication {
public:
    // Told the ID token whenever it changes (after a sign-in or a renewal; empty after a
    // sign-out), so the database can send it.
    using TokenListener = std::function<void(const std::string& idToken)>;
    // The time the ID token's lifetime is measured by (the steady clock unless a test sets one).
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `http` must outlive the service. `sessionFile` keeps the session between runs.
    NetworkAuth(HttpClient& http, RestAuthSettings settings, std::filesystem::path sessionFile,
                TokenListener onIdToken = {});
    // A sign-in still running ends cancelled.
    ~NetworkAuth() override;

    AuthUserPtr currentUser() const override { return user_; }
    Notification<>& stateChanged() override { return stateChanged_; }
    Task<AuthUserPtr> SignInWithCredential(const GoogleCredential& credential) override;
    void SignOut() override;

    // Asks for a new ID token with the session's refresh token (it lasts an hour); a refused
    // renewal signs the player out.
    void Renew();
    // Main thread, cheap enough for every frame: renews when the ID token has less than
    // `marginSeconds` left and no renewal is running.
    void RenewIfDue(double marginSeconds = 300.0);

    // Tests move time on with a clock of their own.
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // When the ID token runs out, by that clock (a past time while signed out).
    std::chrono::steady_clock::time_point idTokenExpiresAt() const { return expiresAt_; }
    // Whether a renewal has been asked for and not answered yet.
    bool renewing() const { return renewing_; }

private:
    void Restore();
    void Keep(const AuthSession& session);
    void SetIdToken(const std::string& idToken, int expiresInSeconds);
    std::chrono::steady_clock::time_point Now() const { return clock_ ? clock_() : std::chrono::steady_clock::now(); }

    RestAuth rest_;
    std::filesystem::path sessionFile_;
    TokenListener onIdToken_;
    Clock clock_;
    Notification<> stateChanged_;
    AuthUserPtr user_;
    std::string refreshToken_;
    std::chrono::steady_clock::time_point expiresAt_{};
    bool renewing_ = false;
    // The task of the credential sign-in running, if any.
    std::optional<TaskSource<AuthUserPtr>> pending_;
};

}  // namespace services::network
