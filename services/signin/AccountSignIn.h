// The account sign-in of this device: the player chooses an account (interactive sign-in) or the
// device signs in again the account chosen before (silent sign-in). Main thread.
#pragma once

#include <string>
#include <vector>

#include "services/core/Task.h"
#include "services/signin/SignInAccount.h"
#include "services/signin/SignInConfiguration.h"

namespace services {

class AccountSignIn {
public:
    virtual ~AccountSignIn() = default;

    // The configuration every later sign-in uses, until it is set again.
    virtual void SetConfiguration(const SignInConfiguration& configuration) = 0;
    virtual const SignInConfiguration& configuration() const = 0;

    // Lets the player choose an account. The task succeeds with the account; fails with a failure
    // whose first inner failure has source SignIn and a SignInStatus code; or is cancelled when the
    // player closes the chooser.
    virtual Task<SignInAccount> SignIn() = 0;
    // Signs in the account chosen before without asking; fails with SignInRequired if there is none.
    virtual Task<SignInAccount> SignInSilently() = 0;
    // Forgets the signed-in account on this device (a silent sign-in then needs a new choice).
    virtual void SignOut() = 0;
    // Signs out and also withdraws the game's access to the account.
    virtual void Disconnect() = 0;

    // A device sign-in shows its own account chooser. A backend without one (this machine's)
    // says so here and lets the game offer the choice: the names of the accounts it knows, and
    // the account (made if new) the next interactive sign-ins take.
    virtual bool needsAccountChoiceFromGame() const { return false; }
    virtual std::vector<std::string> AccountNames() const { return {}; }
    virtual void ChooseAccount(const std::string& name) { (void)name; }
};

}  // namespace services
