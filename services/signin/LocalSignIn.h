// The account sign-in of this machine: the player picks one of the machine's accounts by name
// (LocalAccounts). It has no dialog of its own: an interactive sign-in takes the account the
// player chose in the game (ChooseAccount), else the configured one, else the one chosen last
// time, else the first, else a new "Player". Tests script the next sign-ins to end cancelled or
// failed.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "services/signin/AccountSignIn.h"
#include "services/signin/LocalAccounts.h"
#include "services/signin/SignInStatus.h"

namespace services {

class LocalSignIn final : public AccountSignIn {
public:
    // What a scripted interactive sign-in does.
    enum class Outcome : std::uint8_t { PickAccount, Cancel, Fail };

    // `configuredAccount`: the account name from online.json ("" when none).
    LocalSignIn(std::shared_ptr<LocalAccounts> accounts, std::string configuredAccount);

    void SetConfiguration(const SignInConfiguration& configuration) override;
    const SignInConfiguration& configuration() const override { return configuration_; }

    Task<SignInAccount> SignIn() override;
    Task<SignInAccount> SignInSilently() override;
    void SignOut() override;
    void Disconnect() override;

    // The player's choice of account for the next interactive sign-ins (made if new).
    bool needsAccountChoiceFromGame() const override { return true; }
    std::vector<std::string> AccountNames() const override;
    void ChooseAccount(const std::string& name) override { pickedName_ = name; }
    // The next interactive sign-in ends as `outcome` (a failure carries `status`); several queue up.
    void ScriptNext(Outcome outcome, SignInStatus status = SignInStatus::InternalError);

    // Blocks until the file work of every call so far is done (tests and shutdown).
    void WaitIdle() { accounts_->WaitIdle(); }

private:
    struct Scripted {
        Outcome outcome;
        SignInStatus status;
    };

    Task<SignInAccount> Finish(std::function<std::optional<LocalAccount>(LocalAccounts&)> pick);

    std::shared_ptr<LocalAccounts> accounts_;
    std::string configuredAccount_;
    std::string pickedName_;
    SignInConfiguration configuration_;
    std::deque<Scripted> script_;
};

}  // namespace services
