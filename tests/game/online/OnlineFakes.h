// Stand-ins for the online services in the manager's tests: a database tree in memory whose reads
// can be held back (a slow network), an authentication service and an account sign-in whose
// answers each test chooses, and the switches and the dependency check.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/Analytics.h"
#include "services/auth/AuthError.h"
#include "services/auth/Authentication.h"
#include "services/crash/CrashReports.h"
#include "services/database/DatabaseKey.h"
#include "services/database/RealtimeDatabase.h"
#include "services/dependency/DependencyCheck.h"
#include "services/signin/AccountSignIn.h"
#include "services/signin/SignInStatus.h"

namespace onlinetest {

// In-memory doubles that answer from public fields a test sets beforehand, so the manager's
// routines run without a network. The database queues reads and settles them from one JSON tree,
// while writes land in that tree at once. A credential sign-in on the authentication double
// changes its current user and then raises the state-changed notification, which is how listeners
// learn of it. The account sign-in double returns tasks that are already finished, and its
// sign-out does not touch the authentication double, so code under test has to sign out of both.
class MemoryDatabase : public services::RealtimeDatabase {
public:
    nlohmann::json tree = nlohmann::json::object();
    // While true, reads stay pending until ReleaseReads().
    bool holdReads = false;
    // Reads end with this failure instead of a snapshot.
    bool failReads = false;
    // Every path read, as "Users/abc".
    std::vector<std::string> readPaths;

    // Even an unheld read passes through held_ and is settled before its task is returned. This
    // relies on copies of a TaskSource sharing one task, since the copy in held_ is settled while
    // the task comes from the local one. Setting holdReads back to false settles nothing by
    // itself; the next Read or ReleaseReads does, older reads included.
    services::Task<services::DataSnapshot> Read(const std::vector<std::string>& path) override {
        readPaths.push_back(services::JoinPath(path));
        services::TaskSource<services::DataSnapshot> source;
        held_.push_back({source, path});
        if (!holdReads) ReleaseReads();
        return source.task();
    }
    // Replaces the whole node, creating missing parents on the way. Neither holdReads nor
    // failReads affects writes.
    services::Task<services::Done> Write(const std::vector<std::string>& path, nlohmann::json value) override {
        At(path) = std::move(value);
        return services::Task<services::Done>::FromResult({});
    }
    // Merges the children one key at a time and keeps the others: {"a":1,"b":2} updated with
    // {"b":3} becomes {"a":1,"b":3}. A node that is missing or holds a plain value becomes an
    // object first.
    services::Task<services::Done> Update(const std::vector<std::string>& path, nlohmann::json children) override {
        nlohmann::json& node = At(path);
        if (!node.is_object()) node = nlohmann::json::object();
        for (auto it = children.begin(); it != children.end(); ++it) node[it.key()] = it.value();
        return services::Task<services::Done>::FromResult({});
    }
    // Settles the queued reads in the order they were made. The tree and failReads are looked at
    // here and not in Read, so a change made while a read was held shows in its answer.
    void ReleaseReads() {
        for (auto& [source, path] : held_) {
            if (failReads) {
                source.SetFailure({services::ErrorSource::Database, 5, "NetworkError", "the read failed", {}});
                continue;
            }
            // The walk goes through a const pointer and checks each key first, because the const
            // operator[] must not be given a missing key. With only Users/xyz stored, a read of
            // Users/abc stops at "abc" with a null node and adds nothing to the tree.
            const nlohmann::json* node = &tree;
            for (const std::string& key : path) {
                if (!node->is_object() || !node->contains(key)) {
                    node = nullptr;
                    break;
                }
                node = &(*node)[key];
            }
            // The snapshot's key is the last part of the path, and a missing node gives a null
            // value, not a failure. An empty path reads the whole tree under an empty key.
            source.SetResult(services::DataSnapshot(path.empty() ? "" : path.back(), node ? *node : nlohmann::json()));
        }
        held_.clear();
    }

private:
    // Unlike the walk in ReleaseReads, this one creates missing nodes, as operator[] on a mutable
    // JSON value does. It throws when a step leads through a plain value such as a text.
    nlohmann::json& At(const std::vector<std::string>& path) {
        nlohmann::json* node = &tree;
        for (const std::string& key : path) node = &(*node)[key];
        return *node;
    }
    std::vector<std::pair<services::TaskSource<services::DataSnapshot>, std::vector<std::string>>> held_;
};

class FakeAuth : public services::Authentication {
public:
    // Null means signed out. Assigning it directly raises no notification, which lets a test begin
    // with a user already signed in.
    services::AuthUserPtr current;
    // What the next credential sign-in gives: this user, or (when null) the failure below.
    services::AuthUserPtr nextUser;
    services::ServiceError nextFailure{services::ErrorSource::Auth, 1, "InvalidCredential", "bad credential", {}};
    // When false, the sign-in's task ends without the state-changed notification (a test raises it
    // later, as a slow service would).
    bool notifyFirst = true;
    // Filled before the outcome is chosen, so refused sign-ins are recorded too.
    std::vector<std::string> tokensSeen;

    services::AuthUserPtr currentUser() const override { return current; }
    services::Notification<>& stateChanged() override { return changed_; }
    // The user is set before the notification goes out, so a handler that asks for currentUser()
    // gets the new one, and handlers run before the caller has its task. A refusal changes no user
    // and notifies nobody.
    services::Task<services::AuthUserPtr> SignInWithCredential(const services::GoogleCredential& credential) override {
        tokensSeen.push_back(credential.idToken);
        if (!nextUser) return services::Task<services::AuthUserPtr>::FromFailure(nextFailure);
        current = nextUser;
        if (notifyFirst) changed_.Raise();
        return services::Task<services::AuthUserPtr>::FromResult(current);
    }
    // Signing out twice notifies once. Handlers already see a null current user, so one that needs
    // the old user must have kept it.
    void SignOut() override {
        if (!current) return;
        current = nullptr;
        changed_.Raise();
    }
    // Another device or the service signs the user out.
    void SignOutElsewhere() { SignOut(); }

private:
    services::Notification<> changed_;
};

class FakeSignIn : public services::AccountSignIn {
public:
    enum class Answer { Account, Failure, Cancel };
    Answer answer = Answer::Account;
    // The token is a distinctive text, so a test can search the log for it.
    services::SignInAccount account{"google-1", "Ada Lovelace", "ada@example.org", "secret-id-token-123"};
    services::ServiceError failure{services::ErrorSource::SignIn, 3, "NetworkError", "no route", {}};
    // Counts calls, whether or not an account was signed in.
    int signOuts = 0;
    int disconnects = 0;

    void SetConfiguration(const services::SignInConfiguration& configuration) override { configuration_ = configuration; }
    const services::SignInConfiguration& configuration() const override { return configuration_; }
    services::Task<services::SignInAccount> SignIn() override { return Answered(); }
    services::Task<services::SignInAccount> SignInSilently() override { return Answered(); }
    void SignOut() override { ++signOuts; }
    void Disconnect() override { ++disconnects; }

private:
    // Shared by the interactive and the silent sign-in, so one answer governs both. The Account
    // case leaves the switch to reach the final return.
    services::Task<services::SignInAccount> Answered() const {
        switch (answer) {
            case Answer::Failure: return services::Task<services::SignInAccount>::FromFailure(failure);
            case Answer::Cancel: return services::Task<services::SignInAccount>::FromCancellation();
            case Answer::Account: break;
        }
        return services::Task<services::SignInAccount>::FromResult(account);
    }
    services::SignInConfiguration configuration_;
};

class FakeDependency : public services::DependencyCheck {
public:
    int status = 0;
    services::Task<int> CheckAndFixDependencies() override { return services::Task<int>::FromResult(status); }
};

// Collection starts off, so a true reading can only come from a call that turned it on. Logged
// events are dropped.
class FakeAnalytics : public services::Analytics {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool analyticsCollectionEnabled() const override { return enabled_; }
    void LogEvent(std::string_view, std::vector<services::AnalyticsParameter>) override {}

private:
    bool enabled_ = false;
};

class FakeCrashReports : public services::CrashReports {
public:
    void SetCrashCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool crashCollectionEnabled() const override { return enabled_; }

private:
    bool enabled_ = false;
};

}  // namespace onlinetest
