// The local account sign-in.
#include "services/signin/LocalSignIn.h"

#include "engine/core/Log.h"

namespace services {

ServiceError MakeSignInError(SignInStatus status, std::string message) {
    ServiceError error;
    error.source = ErrorSource::SignIn;
    error.code = static_cast<int>(status);
    error.codeName = StatusName(status);
    error.message = std::move(message);
    return error;
}

LocalSignIn::LocalSignIn(std::shared_ptr<LocalAccounts> accounts, std::string configuredAccount)
    : accounts_(std::move(accounts)), configuredAccount_(std::move(configuredAccount)) {}

void LocalSignIn::SetConfiguration(const SignInConfiguration& configuration) { configuration_ = configuration; }

void LocalSignIn::ScriptNext(Outcome outcome, SignInStatus status) { script_.push_back({outcome, status}); }

Task<SignInAccount> LocalSignIn::SignIn() {
    if (!script_.empty()) {
        const Scripted next = script_.front();
        script_.pop_front();
        if (next.outcome == Outcome::Cancel) return Task<SignInAccount>::FromCancellation();
        if (next.outcome == Outcome::Fail) {
            return Task<SignInAccount>::FromFailure(MakeSignInError(next.status, "the sign-in failed as scripted"));
        }
    }
    std::string name = pickedName_.empty() ? configuredAccount_ : pickedName_;
    if (name.empty()) {
        if (auto previous = accounts_->FindById(accounts_->chosen())) name = previous->name;
        else if (auto all = accounts_->List(); !all.empty()) name = all.front().name;
    }
    return Finish(name, /*silent=*/false);
}

Task<SignInAccount> LocalSignIn::SignInSilently() {
    const auto previous = accounts_->FindById(accounts_->chosen());
    if (!previous) {
        return Task<SignInAccount>::FromFailure(
            MakeSignInError(SignInStatus::SignInRequired, "no account was chosen on this device"));
    }
    return Finish(previous->name, /*silent=*/true);
}

Task<SignInAccount> LocalSignIn::Finish(std::string accountName, bool silent) {
    TaskSource<SignInAccount> source;
    LocalAccounts* accounts = accounts_.get();
    const SignInConfiguration configuration = configuration_;
    accounts->Run([accounts, source, accountName, silent, configuration]() mutable {
        const LocalAccount account = silent ? accounts->FindByName(accountName).value_or(LocalAccount{})
                                            : accounts->FindOrCreate(accountName);
        if (account.id.empty()) {
            source.SetFailure(MakeSignInError(SignInStatus::SignInRequired, "the chosen account is gone"));
            return;
        }
        accounts->SetChosen(account.id);
        SignInAccount result{account.id, account.name, configuration.requestEmail ? account.email : "", ""};
        if (configuration.requestIdToken) result.idToken = accounts->IssueToken(account.id);
        std::string problem;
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
        accounts->RevokeAllTokens();
        accounts->SetChosen("");
        std::string problem;
        if (!accounts->Save(problem)) engine::Log::Warning("Disconnect was not kept: " + problem);
    });
}

}  // namespace services
