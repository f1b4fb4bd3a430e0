// Stand-ins for the online services the achievement bridge, the level-up event and the update
// prompt talk to: each records what the game asked of it, and a test sets what it answers.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "services/registry/OnlineServices.h"

namespace onlinetest {

// Runs each callback before the method returns, so a test can check the result on the next line
// without waiting.
class RecordingGameService final : public services::GameService {
public:
    // The answer to the next Authenticate; changing it later does not alter the current sign-in
    // state.
    bool authenticateSucceeds = true;
    // The current state. A test may write it directly to sign the player out or in after the
    // bridge has started.
    bool authenticated = false;
    int activations = 0;
    int authentications = 0;
    std::vector<std::string> reported;  // achievement ids, in report order
    // Handed out by Achievements as it stands; reporting progress does not change it, so a test
    // that needs states fills them in itself.
    std::vector<services::AchievementState> states;
    std::vector<std::pair<std::string, std::int64_t>> scores;  // leaderboard, score
    int screensOpened = 0;

    void Activate() override { ++activations; }
    void SetDebugLog(bool) override {}
    void Authenticate(Callback done) override {
        ++authentications;
        // Updated before the callback runs, so a callback that asks IsAuthenticated already sees
        // the new state.
        authenticated = authenticateSucceeds;
        done(authenticateSucceeds);
    }
    bool IsAuthenticated() const override { return authenticated; }
    // Records the id even when nobody is signed in and then reports success. An empty list
    // therefore proves that the caller held the report back, not that the service refused it. The
    // progress value is not kept.
    void ReportProgress(const std::string& id, double, Callback done) override {
        reported.push_back(id);
        done(true);
    }
    // Fails without recording, so code that took this path instead of ReportProgress would leave
    // no trace in `reported`.
    void IncrementAchievement(const std::string&, int, int, Callback done) override { done(false); }
    void ReportScore(std::int64_t score, const std::string& leaderboard, Callback done) override {
        scores.emplace_back(leaderboard, score);
        done(true);
    }
    std::vector<services::AchievementState> Achievements() const override { return states; }
    std::int64_t BestScore(const std::string&) const override { return 0; }
    // Shares its counter with the leaderboard screen, so a test can tell how many screens opened
    // but not which ones.
    void ShowAchievementsUI() override { ++screensOpened; }
    void ShowLeaderboardUI() override { ++screensOpened; }
    services::Notification<services::GameServiceScreen>& screenRequested() override { return screens_; }

private:
    services::Notification<services::GameServiceScreen> screens_;
};

// Signs in `credentialUser` for any credential (none: the sign-in is cancelled), and raises the
// state-changed notification on each change, as the service does.
class SwitchableAuth final : public services::Authentication {
public:
    // Null while signed out; a test can set it to begin signed in, and doing so raises no
    // notification.
    services::AuthUserPtr user;
    // Separate from `user` so that a test can choose who the next sign-in yields without signing
    // anyone in yet.
    services::AuthUserPtr credentialUser;

    services::AuthUserPtr currentUser() const override { return user; }
    services::Notification<>& stateChanged() override { return changed_; }
    // A cancelled sign-in leaves the present user in place and raises nothing. Otherwise the user
    // is stored before the notification, so listeners that read currentUser see the new one, and
    // they run before the caller receives its task.
    services::Task<services::AuthUserPtr> SignInWithCredential(const services::GoogleCredential&) override {
        if (!credentialUser) return services::Task<services::AuthUserPtr>::FromCancellation();
        user = credentialUser;
        changed_.Raise();
        return services::Task<services::AuthUserPtr>::FromResult(user);
    }
    void SignOut() override {
        // Signing out with nobody signed in is no change, so listeners are not called.
        if (!user) return;
        user = nullptr;
        changed_.Raise();
    }

private:
    services::Notification<> changed_;
};

// Gives `account` to every sign-in and remembers the configuration it was handed last.
class ScriptedAccountSignIn final : public services::AccountSignIn {
public:
    // Filled with usable defaults; a test may replace it before the sign-in to play another
    // account.
    services::SignInAccount account{"acc-1", "Ada Lovelace", "ada@example.com", "token-1"};
    services::SignInConfiguration handed;
    int signOuts = 0;

    void SetConfiguration(const services::SignInConfiguration& configuration) override { handed = configuration; }
    const services::SignInConfiguration& configuration() const override { return handed; }
    services::Task<services::SignInAccount> SignIn() override {
        return services::Task<services::SignInAccount>::FromResult(account);
    }
    // Takes the same path as the normal sign-in, so the silent one succeeds too, even after a
    // sign-out.
    services::Task<services::SignInAccount> SignInSilently() override { return SignIn(); }
    // Only counts the call; the account and the configuration stay as they were.
    void SignOut() override { ++signOuts; }
    void Disconnect() override {}
};

// Keeps events in the order they were logged, whatever the collection setting: switching
// collection off is ignored and it still reads as on.
class RecordingAnalytics final : public services::Analytics {
public:
    struct Event {
        std::string name;
        std::vector<services::AnalyticsParameter> parameters;
    };
    std::vector<Event> events;

    void SetAnalyticsCollectionEnabled(bool) override {}
    bool analyticsCollectionEnabled() const override { return true; }
    void LogEvent(std::string_view name, std::vector<services::AnalyticsParameter> parameters) override {
        // The name arrives as a view, so it is copied into a string that outlives the caller's
        // buffer.
        events.push_back({std::string(name), std::move(parameters)});
    }
};

// Answers a fetch with `source` and `settings`, raising the fetch-completed notification at once.
class ScriptedRemoteConfig final : public services::RemoteConfig {
public:
    services::ConfigSource source = services::ConfigSource::Remote;
    std::map<std::string, std::string> settings;
    int fetches = 0;

    // Listeners of fetchCompleted run before the caller receives the finished task, and both get
    // the same response. The attributes are ignored, and `settings` is not touched: GetText gives
    // its values even before the first fetch.
    services::Task<services::ConfigResponse> FetchAndActivate(const services::UserAttributes&,
                                                              const services::AppAttributes&) override {
        ++fetches;
        const services::ConfigResponse response{source, {}};
        completed_.Raise(response);
        return services::Task<services::ConfigResponse>::FromResult(response);
    }
    services::Notification<services::ConfigResponse>& fetchCompleted() override { return completed_; }
    std::optional<std::string> GetText(const std::string& key) const override {
        const auto found = settings.find(key);
        // A missing key gives no value, which keeps it distinct from a key whose text is empty.
        if (found == settings.end()) return std::nullopt;
        return found->second;
    }

private:
    services::Notification<services::ConfigResponse> completed_;
};

// The doubles are shared between the test and the engine, so the test reads the very objects the
// game called. Copying this struct shares them too, while a new Doubles{} makes a fresh set that
// the engine does not know until Provide is called.
struct Doubles {
    std::shared_ptr<RecordingGameService> games = std::make_shared<RecordingGameService>();
    std::shared_ptr<SwitchableAuth> auth = std::make_shared<SwitchableAuth>();
    std::shared_ptr<ScriptedAccountSignIn> signIn = std::make_shared<ScriptedAccountSignIn>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ScriptedRemoteConfig> remoteConfig = std::make_shared<ScriptedRemoteConfig>();

    // Hands the doubles to the engine as the services the app started.
    void Provide(engine::Engine& engine) const {
        // Taken by reference: the fields are replaced in the engine's own registry, and whatever
        // it held before is released if nothing else owns it.
        services::OnlineServices& online = engine.Service<services::OnlineServices>();
        online.games = games;
        online.auth = auth;
        online.signIn = signIn;
        online.analytics = analytics;
        online.remoteConfig = remoteConfig;
        online.backendName = "test";
    }
};

}  // namespace onlinetest
