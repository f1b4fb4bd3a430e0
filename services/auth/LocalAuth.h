// The authentication service of this machine: a Google credential made from a local sign-in's ID
// token signs that account in. The signed-in user is kept in the accounts file, so the next run
// starts with it signed in (as a hosted service restores its sign-in).
#pragma once

#include <memory>

#include "services/auth/Authentication.h"
#include "services/signin/LocalAccounts.h"

namespace services {

class LocalAuth final : public Authentication, public std::enable_shared_from_this<LocalAuth> {
public:
    // Use std::make_shared: work finishing on the worker reaches the service weakly.
    explicit LocalAuth(std::shared_ptr<LocalAccounts> accounts);

    AuthUserPtr currentUser() const override { return current_; }
    Notification<>& stateChanged() override { return stateChanged_; }
    Task<AuthUserPtr> SignInWithCredential(const GoogleCredential& credential) override;
    void SignOut() override;

    void WaitIdle() { accounts_->WaitIdle(); }

private:
    // Main thread: makes `user` current and raises the notification.
    void BecomeCurrent(AuthUserPtr user);

    std::shared_ptr<LocalAccounts> accounts_;
    AuthUserPtr current_;  // main thread
    Notification<> stateChanged_;
};

ServiceError MakeAuthError(int code, std::string message);

}  // namespace services
