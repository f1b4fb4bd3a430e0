// The local authentication service.
#include "services/auth/LocalAuth.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "services/auth/AuthError.h"

namespace services {
namespace {

// Signs accounts in and out against the local accounts store and restores the stored session at
// construction. Session changes and saves run as jobs on the accounts object, while the current
// user is changed on the main thread, to which a finished sign-in posts its result. A new user
// object is made for each sign-in, so the same account signed in twice gives two different
// pointers.
AuthUserPtr UserOf(const LocalAccount& account) {
    return std::make_shared<const AuthUser>(AuthUser{account.id, account.name, account.email});
}

}  // namespace

ServiceError MakeAuthError(int code, std::string message) {
    ServiceError error;
    error.source = ErrorSource::Auth;
    error.code = code;
    error.codeName = AuthErrorName(code);
    error.message = std::move(message);
    return error;
}

LocalAuth::LocalAuth(std::shared_ptr<LocalAccounts> accounts) : accounts_(std::move(accounts)) {
    if (auto restored = accounts_->FindById(accounts_->session())) current_ = UserOf(*restored);
}

Task<AuthUserPtr> LocalAuth::SignInWithCredential(const GoogleCredential& credential) {
    TaskSource<AuthUserPtr> source;
    LocalAccounts* accounts = accounts_.get();
    // Held weakly so that a pending sign-in does not keep the service alive; if the service is
    // gone, the task still gets its result but no current user is set.
    std::weak_ptr<LocalAuth> self = weak_from_this();
    accounts->Run([accounts, source, self, token = credential.idToken]() mutable {
        const auto account = accounts->TakeToken(token);
        if (!account) {
            source.SetFailure(MakeAuthError(static_cast<int>(AuthError::InvalidCredential),
                                            "The supplied auth credential is malformed or has expired."));
            return;
        }
        accounts->SetSession(account->id);
        std::string problem;
        // A failed save is only logged: the sign-in still succeeds for this run.
        if (!accounts->Save(problem)) engine::Log::Warning("The sign-in will not be remembered: " + problem);
        AuthUserPtr user = UserOf(*account);
        // The state change is posted before the task ends, so its handlers have run (and seen the
        // new user) before any continuation of the task does.
        engine::MainThreadQueue::Post([self, user] {
            if (auto auth = self.lock()) auth->BecomeCurrent(user);
        });
        source.SetResult(std::move(user));
    });
    return source.task();
}

void LocalAuth::BecomeCurrent(AuthUserPtr user) {
    current_ = std::move(user);
    stateChanged_.Raise();
}

void LocalAuth::SignOut() {
    // With nobody signed in there is no session to clear and no change to announce.
    if (!current_) return;
    // Cleared before the job is queued, so currentUser() is null as soon as this call returns,
    // even if the file is saved later.
    current_.reset();
    LocalAccounts* accounts = accounts_.get();
    accounts->Run([accounts] {
        accounts->SetSession("");
        std::string problem;
        if (!accounts->Save(problem)) engine::Log::Warning("The sign-out will not be remembered: " + problem);
    });
    stateChanged_.Post();
}

}  // namespace services
