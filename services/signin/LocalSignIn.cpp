// The local account sign-in.
#include "services/signin/LocalSignIn.h"

#include "engine/core/Log.h"

namespace services {

// Turns each sign-in into a job on the accounts' worker thread. The interactive and silent ways
// differ in the `pick` function they hand to Finish, which records the choice, issues a token if
// asked, saves and settles the task. Scripted cancellations and failures settle at once, without a
// job. Sign-out and disconnect queue on the same worker, so they take effect in the order of the
// calls.
LocalSignIn::LocalSignIn(std::shared_ptr<LocalAccounts> accounts, std::string configuredAccount)
    : accounts_(std::move(accounts)), configuredAccount_(std::move(configuredAccount)) {}

void LocalSignIn::SetConfiguration(const SignInConfiguration& configuration) { configuration_ = configuration; }

std::vector<std::string> LocalSignIn::AccountNames() const {
    std::vector<std::string> names;
    for (const LocalAccount& account : accounts_->List()) names.push_back(account.name);
    return names;
}

void LocalSignIn::ScriptNext(Outcome outcome, SignInStatus status) { script_.push_back({outcome, status}); }

Task<SignInAccount> LocalSignIn::SignIn() {
    if (!script_.empty()) {
        // Copied before the pop destroys it. PickAccount uses up its entry and goes on as an
        // ordinary sign-in: after scripting PickAccount then Cancel, the first call signs in and
        // the second is cancelled.
        const Scripted next = script_.front();
        script_.pop_front();
        if (next.outcome == Outcome::Cancel) return Task<SignInAccount>::FromCancellation();
        if (next.outcome == Outcome::Fail) {
            return Task<SignInAccount>::FromFailure(MakeSignInError(next.status, "the sign-in failed as scripted"));
        }
    }
    // Captured by value, so a later ChooseAccount does not change a sign-in already queued.
    const std::string name = pickedName_.empty() ? configuredAccount_ : pickedName_;
    return Finish([name](LocalAccounts& accounts) -> std::optional<LocalAccount> {
        if (!name.empty()) return accounts.FindOrCreate(name);
        // A chosen id that matches no account falls through to the first in the list.
        if (auto previous = accounts.FindById(accounts.chosen())) return previous;
        if (auto all = accounts.List(); !all.empty()) return all.front();
        return accounts.FindOrCreate("");
    });
}

Task<SignInAccount> LocalSignIn::SignInSilently() {
    return Finish([](LocalAccounts& accounts) { return accounts.FindById(accounts.chosen()); });
}

// The account is found on the accounts' worker, after every sign-in and sign-out made before, so
// a silent sign-in right after an interactive one sees its choice.
Task<SignInAccount> LocalSignIn::Finish(std::function<std::optional<LocalAccount>(LocalAccounts&)> pick) {
    TaskSource<SignInAccount> source;
    // A plain pointer: a job that held the last shared owner would destroy the worker from its own
    // thread.
    LocalAccounts* accounts = accounts_.get();
    const SignInConfiguration configuration = configuration_;
    accounts->Run([accounts, source, pick = std::move(pick), configuration]() mutable {
        const std::optional<LocalAccount> account = pick(*accounts);
        if (!account) {
            source.SetFailure(MakeSignInError(SignInStatus::SignInRequired, "no account was chosen on this device"));
            return;
        }
        accounts->SetChosen(account->id);
        SignInAccount result{account->id, account->name, configuration.requestEmail ? account->email : "", ""};
        if (configuration.requestIdToken) result.idToken = accounts->IssueToken(account->id);
        std::string problem;
        // Saved before the result is given, so a caller never receives a token that the file
        // lacks.
        if (!accounts->Save(problem)) {
            source.SetFailure(MakeSignInError(SignInStatus::InternalError, "the account could not be kept: " + problem));
            return;
        }
        source.SetResult(std::move(result));
    });
    return source.task();
}

void LocalSignIn::SignOut() {
    LocalAccounts* accounts = accounts_.get();
    accounts->Run([accounts] {
        accounts->SetChosen("");
        std::string problem;
        if (!accounts->Save(problem)) engine::Log::Warning("Sign-out was not kept: " + problem);
    });
}

void LocalSignIn::Disconnect() {
    LocalAccounts* accounts = accounts_.get();
    accounts->Run([accounts] {
        // Drops the tokens of every account, not just the chosen one; the accounts themselves
        // stay.
        accounts->RevokeAllTokens();
        accounts->SetChosen("");
        std::string problem;
        if (!accounts->Save(problem)) engine::Log::Warning("Disconnect was not kept: " + problem);
    });
}

}  // namespace services
