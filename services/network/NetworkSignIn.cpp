// Google account sign-in through the browser, and silent sign-in with the kept refresh token.
#include "services/network/NetworkSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/network/JsonBody.h"
#include "services/network/RefreshTokenFile.h"
#include "services/network/UrlEncoding.h"
#include "services/signin/SignInStatus.h"

namespace services::network {
namespace {

// The web client id a fresh project carries until someone sets it.
constexpr const char* kPlaceholderClientId = "<your client id here>";

// Turns a browser sign-in or a kept refresh token into a SignInAccount, delivered through a Task.
// Both ways share pending_, so one sign-in runs at a time, and both end in AccountOf, which reads
// the account out of the ID token. SignIn uses a new OAuthLoopback and saves the refresh token it
// brings; SignInSilently later loads that token and posts it to the token endpoint. SignOut stops
// whatever is running and deletes the file, and Disconnect also revokes the token.
SignInStatus StatusOf(const std::string& error) {
    if (error == "sign-in timed out") return SignInStatus::Timeout;
    // The prefixes must stay in step with the texts OAuthLoopback writes. A refusal reported by
    // the account counts as a cancel, while "sign-in refused: the answer's state does not match"
    // misses this prefix and ends as InternalError.
    if (error.rfind("sign-in refused by the account", 0) == 0) return SignInStatus::Canceled;
    if (error.find("token exchange failed") == 0) return SignInStatus::NetworkError;
    return SignInStatus::InternalError;
}

// The claims of a JWT (its middle part), without checking the signature: the token came straight
// from the token endpoint over the connection we opened, and the authentication service checks it.
std::optional<nlohmann::json> Claims(const std::string& jwt) {
    const auto first = jwt.find('.');
    // Without a first dot the second search is skipped, so the one npos check below covers both.
    // For "aaa.bbb.ccc" the dots are at 3 and 7, and substr(4, 3) gives "bbb".
    const auto second = first == std::string::npos ? std::string::npos : jwt.find('.', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const auto bytes = UrlEncoding::FromBase64Url(std::string_view(jwt).substr(first + 1, second - first - 1));
    if (!bytes) return std::nullopt;
    std::string error;
    auto claims = JsonBody::Parse(*bytes, &error);
    if (!claims || !claims->is_object()) return std::nullopt;
    return claims;
}

// A missing value and one that is not a string both come back empty, so callers test for emptiness
// and no JSON type error is thrown.
std::string Text(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

NetworkSignIn::NetworkSignIn(HttpClient& http, OAuthSettings settings, std::filesystem::path accountFile,
                             OAuthLoopback::OpenBrowser openBrowser)
    : http_(http), settings_(std::move(settings)), accountFile_(std::move(accountFile)),
      openBrowser_(std::move(openBrowser)) {}

NetworkSignIn::~NetworkSignIn() { StopRunning(); }

void NetworkSignIn::StopRunning() {
    // The loopback goes first: its destructor ends the sign-in without the callback, so pending_
    // is still set and can be cancelled below.
    loopback_.reset();
    if (silentRequest_ != 0) http_.Cancel(silentRequest_);
    silentRequest_ = 0;
    if (pending_) pending_->SetCancelled();
    pending_.reset();
}

std::string NetworkSignIn::ClientId() const {
    const std::string& configured = configuration_.webClientId;
    if (!configured.empty() && configured != kPlaceholderClientId) return configured;
    // A menu left with the placeholder uses the client id of the network settings.
    return settings_.clientId;
}

std::optional<ServiceError> NetworkSignIn::ConfigurationProblem() const {
    if (ClientId().empty()) return MakeSignInError(SignInStatus::DeveloperError, "no web client id is set");
    return std::nullopt;
}

std::optional<SignInAccount> NetworkSignIn::AccountOf(const OAuthResult& tokens) const {
    const auto claims = Claims(tokens.idToken);
    // userId comes from "sub", so a token without it is treated like an unreadable one. Name and
    // email may be empty.
    if (!claims || Text(*claims, "sub").empty()) return std::nullopt;
    SignInAccount account;
    account.userId = Text(*claims, "sub");
    account.displayName = Text(*claims, "name");
    if (configuration_.requestEmail) account.email = Text(*claims, "email");
    if (configuration_.requestIdToken) account.idToken = tokens.idToken;
    return account;
}

Task<SignInAccount> NetworkSignIn::SignIn() {
    if (auto problem = ConfigurationProblem()) return Task<SignInAccount>::FromFailure(*problem);
    if (pending_) return Task<SignInAccount>::FromFailure(
        MakeSignInError(SignInStatus::Interrupted, "a sign-in is running"));
    // A copy, so the client id in force now is used for this sign-in and settings_ keeps its own
    // as the fallback.
    OAuthSettings settings = settings_;
    settings.clientId = ClientId();
    loopback_ = std::make_unique<OAuthLoopback>(http_, settings);
    pending_.emplace();
    // Taken before Start, which can report a failure (no free port, no browser) before it returns;
    // the callback has then already emptied pending_.
    const auto task = pending_->task();
    loopback_->Start(openBrowser_, [this](const OAuthResult& result) {
        // Moved out and cleared before the task completes, so pending_ is already free if the
        // result leads to another sign-in.
        TaskSource<SignInAccount> source = std::move(*pending_);
        pending_.reset();
        if (!result.ok) {
            const SignInStatus status = StatusOf(result.error);
            if (status == SignInStatus::Canceled) {
                source.SetCancelled();
            } else {
                source.SetFailure(MakeSignInError(status, result.error));
            }
            return;
        }
        const auto account = AccountOf(result);
        if (!account) {
            source.SetFailure(MakeSignInError(SignInStatus::InternalError, "the account's ID token is unreadable"));
            return;
        }
        // An answer without a refresh token leaves an earlier file as it is. A failed save costs
        // only the later silent sign-in; this one still succeeds.
        if (!result.refreshToken.empty()) {
            std::string error;
            if (!RefreshTokenFile::Save(accountFile_, result.refreshToken, &error)) {
                engine::Log::Warning("The account could not be kept for a silent sign-in: " + error);
            }
        }
        source.SetResult(*account);
    });
    return task;
}

Task<SignInAccount> NetworkSignIn::SignInSilently() {
    if (auto problem = ConfigurationProblem()) return Task<SignInAccount>::FromFailure(*problem);
    const auto refreshToken = RefreshTokenFile::Load(accountFile_);
    if (!refreshToken) {
        return Task<SignInAccount>::FromFailure(
            MakeSignInError(SignInStatus::SignInRequired, "no account was chosen before"));
    }
    if (pending_) return Task<SignInAccount>::FromFailure(
        MakeSignInError(SignInStatus::Interrupted, "a sign-in is running"));
    std::vector<std::pair<std::string, std::string>> fields = {
        {"grant_type", "refresh_token"}, {"refresh_token", *refreshToken}, {"client_id", ClientId()}};
    if (!settings_.clientSecret.empty()) fields.emplace_back("client_secret", settings_.clientSecret);
    HttpRequest request = UrlEncoding::FormPost(settings_.tokenEndpoint, fields);
    pending_.emplace();
    const auto task = pending_->task();
    silentRequest_ = http_.Send(std::move(request), [this](const HttpResponse& response) {
        TaskSource<SignInAccount> source = std::move(*pending_);
        pending_.reset();
        silentRequest_ = 0;
        std::string error;
        const auto body = response.Ok() ? JsonBody::Parse(response.body, &error) : std::nullopt;
        // Checked before the body, because the branch after it deletes the kept token; a failed
        // connection must leave the token for the next try.
        if (!response.transportOk) return void(source.SetFailure(
            MakeSignInError(SignInStatus::NetworkError, response.error)));
        if (!body || !body->is_object()) {
            // A refused refresh token: the player has to choose the account again.
            RefreshTokenFile::Forget(accountFile_);
            return void(source.SetFailure(
                MakeSignInError(SignInStatus::SignInRequired, "the kept account was refused")));
        }
        // AccountOf reads nothing but the ID token, so the other fields can stay at their
        // defaults.
        OAuthResult tokens;
        tokens.idToken = Text(*body, "id_token");
        const auto account = AccountOf(tokens);
        if (!account) return void(source.SetFailure(
            MakeSignInError(SignInStatus::InternalError, "no readable ID token")));
        source.SetResult(*account);
    });
    return task;
}

void NetworkSignIn::SignOut() {
    StopRunning();
    RefreshTokenFile::Forget(accountFile_);
}

void NetworkSignIn::Disconnect() {
    // Read before SignOut, which deletes the file; afterwards there would be no token left to
    // revoke.
    const std::optional<std::string> refreshToken = RefreshTokenFile::Load(accountFile_);
    SignOut();
    if (refreshToken) Revoke(*refreshToken);
}

// The callback captures nothing of this object and the request id is not kept, so neither
// StopRunning nor the destructor cancels the revocation.
void NetworkSignIn::Revoke(const std::string& refreshToken) {
    HttpRequest request = UrlEncoding::FormPost(settings_.revokeEndpoint, {{"token", refreshToken}});
    // The answer names no token; the HTTP client has already logged a failure with its status.
    http_.Send(std::move(request), [](const HttpResponse& response) {
        if (response.Ok()) engine::Log::Info("The account's access was withdrawn");
        else engine::Log::Warning("The account's access could not be withdrawn; it is forgotten on this device");
    });
}

}  // namespace services::network
