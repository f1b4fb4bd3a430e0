// The authentication service: who is signed in to the online services, sign-in with a Google
// credential, sign-out. Main thread; the state-changed notification is raised on the main thread.
#pragma once

#include "services/auth/AuthUser.h"
#include "services/core/Notification.h"
#include "services/core/Task.h"

namespace services {

class Authentication {
public:
    virtual ~Authentication() = default;

    // The signed-in user, or null. A sign-in the service kept from an earlier run is current from
    // the start.
    virtual AuthUserPtr currentUser() const = 0;

    // Raised after the current user changed (a sign-in, a sign-out). A credential sign-in raises it
    // before its task's continuations run, so a handler has seen the new user by then.
    virtual Notification<>& stateChanged() = 0;

    // Signs in with a Google credential. The task succeeds with the new current user or fails with
    // a failure whose first inner failure has source Auth and an AuthError code.
    virtual Task<AuthUserPtr> SignInWithCredential(const GoogleCredential& credential) = 0;

    // Signs the current user out (the state-changed notification follows); nothing if nobody is in.
    virtual void SignOut() = 0;
};

}  // namespace services
