// Sign-in, sign-out and the kept session over the hosted sign-in's REST interface.
#include "services/network/NetworkAuth.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/auth/AuthError.h"
#include "services/network/JsonBody.h"
#include "services/network/RefreshTokenFile.h"

namespace services::network {
namespace {

// The number and the name both come from the one AuthError value, so the two cannot disagree; the
// message passes through unchanged.
ServiceError AuthFailure(AuthError code, std::string message) {
    ServiceError error;
    error.source = ErrorSource::Auth;
    error.code = static_cast<int>(code);
    error.codeName = AuthErrorName(error.code);
    error.message = std::move(message);
    return error;
}

// The service's answer as one of the authentication error codes.
AuthError CodeOf(const AuthResult& result) {
    // An errorCode of 0 means the service gave no answer, so it counts as a network failure before
    // any text is looked at. The rest is matched by prefix alone, so text after the code does not
    // matter: "INVALID_X : details" becomes InvalidCredential. A message matching no prefix
    // becomes Internal.
    if (result.errorCode == 0) return AuthError::NetworkRequestFailed;
    const std::string& m = result.errorMessage;
    if (m.rfind("USER_DISABLED", 0) == 0) return AuthError::UserDisabled;
    if (m.rfind("USER_NOT_FOUND", 0) == 0) return AuthError::UserNotFound;
    if (m.rfind("INVALID_", 0) == 0 || m.rfind("MISSING_", 0) == 0 || m.rfind("TOKEN_EXPIRED", 0) == 0) {
        return AuthError::InvalidCredential;
    }
    return AuthError::Internal;
}

}  // namespace

// Restore runs last because it needs the file path, and the renewal it starts needs rest_ and the
// listener. With a kept session, currentUser() is set when the constructor returns, while the ID
// token arrives later.
NetworkAuth::NetworkAuth(HttpClient& http, RestAuthSettings settings, std::filesystem::path sessionFile,
                         TokenListener onIdToken)
    : rest_(http, std::move(settings)), sessionFile_(std::move(sessionFile)), onIdToken_(std::move(onIdToken)) {
    Restore();
}

NetworkAuth::~NetworkAuth() {
    if (pending_) pending_->SetCancelled();
}

// No file means starting signed out. A file that fails the check is deleted, so the next run does
// not stumble over it again. stateChanged_ is not raised, as nobody can have subscribed during
// construction.
void NetworkAuth::Restore() {
    const auto text = RefreshTokenFile::Load(sessionFile_);
    if (!text) return;
    std::string error;
    const auto kept = JsonBody::Parse(*text, &error);
    if (!kept || !kept->is_object() || !(*kept)["userId"].is_string() || !(*kept)["refreshToken"].is_string()) {
        engine::Log::Warning("The kept sign-in session is unreadable and was dropped");
        RefreshTokenFile::Forget(sessionFile_);
        return;
    }
    auto user = std::make_shared<AuthUser>();
    user->userId = (*kept)["userId"].get<std::string>();
    user->displayName = kept->value("displayName", "");
    user->email = kept->value("email", "");
    user_ = std::move(user);
    refreshToken_ = (*kept)["refreshToken"].get<std::string>();
    Renew();
}

// Writes the fields Restore reads back, so names must change in both places. The ID token is left
// out, which is why a restored session has to renew. A failed save costs only the next run's
// session; the present one goes on.
void NetworkAuth::Keep(const AuthSession& session) {
    const nlohmann::json kept = {{"userId", session.userId},
                                 {"displayName", session.displayName},
                                 {"email", session.email},
                                 {"refreshToken", session.refreshToken}};
    std::string error;
    if (!RefreshTokenFile::Save(sessionFile_, kept.dump(), &error)) {
        engine::Log::Warning("The sign-in session could not be kept for the next run: " + error);
    }
}

void NetworkAuth::SetIdToken(const std::string& idToken, int expiresInSeconds) {
    expiresAt_ = Now() + std::chrono::seconds(expiresInSeconds);
    if (onIdToken_) onIdToken_(idToken);
}

void NetworkAuth::RenewIfDue(double marginSeconds) {
    if (!user_ || renewing_) return;
    const auto margin = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(marginSeconds));
    // With a 3600-second token and the default margin of 300, renewal is due from 3300 seconds
    // after the token was set.
    if (Now() + margin >= expiresAt_) Renew();
}

Task<AuthUserPtr> NetworkAuth::SignInWithCredential(const GoogleCredential& credential) {
    if (pending_) {
        return Task<AuthUserPtr>::FromFailure(AuthFailure(AuthError::OperationInProgress, "a sign-in is running"));
    }
    pending_.emplace();
    // Taken before the request starts, because the callback empties pending_.
    const auto task = pending_->task();
    rest_.SignInWithGoogle(credential.idToken, [this](const AuthResult& result) {
        // Moved out and cleared first, so a handler or continuation run below can start another
        // sign-in without being told one is running.
        TaskSource<AuthUserPtr> source = std::move(*pending_);
        pending_.reset();
        if (!result.ok) {
            source.SetFailure(AuthFailure(CodeOf(result), result.errorMessage));
            return;
        }
        auto user = std::make_shared<AuthUser>();
        user->userId = result.session.userId;
        user->displayName = result.session.displayName;
        user->email = result.session.email;
        user_ = user;
        refreshToken_ = result.session.refreshToken;
        Keep(result.session);
        SetIdToken(result.session.idToken, result.session.expiresInSeconds);
        // Handlers see the new user before the task's continuations run.
        stateChanged_.Raise();
        source.SetResult(user);
    });
    return task;
}

void NetworkAuth::Renew() {
    if (!user_ || refreshToken_.empty() || renewing_) return;
    // Set before the request goes out, so a callback that ran at once would still leave it false.
    renewing_ = true;
    const std::string userId = user_->userId;
    rest_.Refresh(refreshToken_, [this, userId](const AuthResult& result) {
        renewing_ = false;
        if (!user_ || user_->userId != userId) return;  // signed out or in again meanwhile
        if (result.ok) {
            // An answer without a refresh token leaves the present one in use.
            if (!result.session.refreshToken.empty()) refreshToken_ = result.session.refreshToken;
            SetIdToken(result.session.idToken, result.session.expiresInSeconds);
            return;
        }
        if (result.errorCode == 0) {
            // No network now: the session stays, and the next renewal tries again.
            engine::Log::Warning("The sign-in session could not be renewed: " + result.errorMessage);
            return;
        }
        engine::Log::Warning("The sign-in session was refused and the player is signed out: " + result.errorMessage);
        SignOut();
    });
}

// The user, both tokens and the file are gone before handlers are told, so they see a fully
// signed-out state. Without a user nothing happens and no notification is raised.
void NetworkAuth::SignOut() {
    if (!user_) return;
    user_ = nullptr;
    refreshToken_.clear();
    RefreshTokenFile::Forget(sessionFile_);
    SetIdToken({}, 0);
    stateChanged_.Raise();
}

}  // namespace services::network
