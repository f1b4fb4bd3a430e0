// The account sign-in of a desktop: the player picks a Google account in the system browser
// (OAuthLoopback); the account's refresh token is kept in an owner-only file so a later silent
// sign-in gets a fresh ID token without asking.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "services/network/OAuthLoopback.h"
#include "services/signin/AccountSignIn.h"

namespace services::network {

class NetworkSignIn final : public AccountSignIn {
public:
    // The configuration's web client id is used at each sign-in; while it is unset (or still the
    // placeholder) `settings.clientId`, the one the network settings give, stands in.
    NetworkSignIn(HttpClient& http, OAuthSettings settings, std::filesystem::path accountFile,
                  OAuthLoopback::OpenBrowser openBrowser);
    // A sign-in still running ends cancelled.
    ~NetworkSignIn() override;

    void SetConfiguration(const SignInConfiguration& configuration) override { configuration_ = configuration; }
    const SignInConfiguration& configuration() const override { return configuration_; }
    Task<SignInAccount> SignIn() override;
    Task<SignInAccount> SignInSilently() override;
    void SignOut() override;
    // Signs out and withdraws the kept refresh token at the revoke endpoint; the token is
    // forgotten on this device whatever the answer, which only reaches the log (as a status).
    void Disconnect() override;

private:
    std::string ClientId() const;
    std::optional<ServiceError> ConfigurationProblem() const;
    // The account the tokens name, as the configuration asks for it; nullopt for an unreadable
    // ID token.
    std::optional<SignInAccount> AccountOf(const OAuthResult& tokens) const;

    HttpClient& http_;
    OAuthSettings settings_;
    std::filesystem::path accountFile_;
    OAuthLoopback::OpenBrowser openBrowser_;
    SignInConfiguration configuration_;
    std::unique_ptr<OAuthLoopback> loopback_;
    // Sends the token to the revoke endpoint in the POST body, never in the address.
    void Revoke(const std::string& refreshToken);
    HttpClient::RequestId silentRequest_ = 0;
    // The task of the sign-in running (browser or silent), if any.
    std::optional<TaskSource<SignInAccount>> pending_;
    void StopRunning();
};

}  // namespace services::network
