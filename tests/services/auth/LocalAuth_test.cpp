// The local authentication service: the state-changed notification at sign-in (before the
// sign-in's continuation) and at sign-out, a bad credential refused, a sign-in kept for next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/auth/AuthError.h"
#include "services/auth/LocalAuth.h"
#include "services/signin/LocalSignIn.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using servicestest::Await;

// Drives one LocalAuth over a LocalAccounts in the fixture's folder, with tokens that TokenFor
// gets from a LocalSignIn on the same accounts. A token becomes a GoogleCredential, the sign-in's
// task is awaited, and a drain of the main-thread queue lets the subscribed handlers run before
// anything is compared. Members are built in declaration order, so accounts has to stay above
// auth. What must outlast a run is checked with fresh objects on the same folder.
class LocalAuthTest : public servicestest::ServicesTest {
protected:
    std::shared_ptr<services::LocalAccounts> accounts = std::make_shared<services::LocalAccounts>(folder.path());
    std::shared_ptr<services::LocalAuth> auth = std::make_shared<services::LocalAuth>(accounts);

    // Gives a token issued by the accounts that auth also uses, so auth can recognise it. A failed
    // wait only marks the test as failed; Result() is still read.
    std::string TokenFor(const std::string& name) {
        services::LocalSignIn signIn(accounts, name);
        signIn.SetConfiguration({"client-id", true, true, false});
        const auto task = signIn.SignIn();
        EXPECT_TRUE(Await(task));
        return task.Result().idToken;
    }
};

TEST_F(LocalAuthTest, TheStateChangeComesBeforeTheSignInContinuation) {
    std::vector<std::string> events;
    auth->stateChanged().Subscribe([&] {
        // The user is looked up when the handler runs, so the recorded name also proves that
        // currentUser() is already set at the notification.
        events.push_back("changed:" + (auth->currentUser() ? auth->currentUser()->displayName : std::string("none")));
    });
    const auto task = auth->SignInWithCredential(services::GoogleCredential::FromIdToken(TokenFor("Ada")));
    task.ContinueWith([&](const auto& done) { events.push_back("continued:" + done.Result()->displayName); });
    ASSERT_TRUE(Await(task));
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(events, (std::vector<std::string>{"changed:Ada", "continued:Ada"}));
    EXPECT_EQ(auth->currentUser(), task.Result()) << "the current user is the object the task gave";
}

TEST_F(LocalAuthTest, SignOutClearsTheUserAndRaisesTheNotificationOnTheNextDrain) {
    ASSERT_TRUE(Await(auth->SignInWithCredential(services::GoogleCredential::FromIdToken(TokenFor("Ada")))));
    engine::MainThreadQueue::Drain();
    int raised = 0;
    auth->stateChanged().Subscribe([&] { ++raised; });
    auth->SignOut();
    EXPECT_EQ(auth->currentUser(), nullptr);
    EXPECT_EQ(raised, 0) << "raised inside SignOut";
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(raised, 1);
    auth->SignOut();  // nobody is signed in: nothing more
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalAuthTest, AnUnknownOrReusedTokenIsAnInvalidCredential) {
    const std::string token = TokenFor("Ada");
    ASSERT_TRUE(Await(auth->SignInWithCredential(services::GoogleCredential::FromIdToken(token))));
    // The last entry is the token accepted just above: one token serves for one sign-in only.
    for (const std::string& bad : {std::string("made-up"), std::string(), token}) {
        const auto task = auth->SignInWithCredential(services::GoogleCredential::FromIdToken(bad));
        ASSERT_TRUE(Await(task));
        ASSERT_TRUE(task.IsFaulted()) << bad;
        const services::ServiceError* cause = task.Failure()->FirstInner();
        EXPECT_EQ(cause->source, services::ErrorSource::Auth);
        EXPECT_EQ(cause->code, static_cast<int>(services::AuthError::InvalidCredential));
    }
}

TEST_F(LocalAuthTest, ASignInIsRestoredAtTheNextStartAndASignOutIsToo) {
    ASSERT_TRUE(Await(auth->SignInWithCredential(services::GoogleCredential::FromIdToken(TokenFor("Ada")))));
    // Lets pending work end before another instance looks at the same folder.
    auth->WaitIdle();
    {
        // New accounts as well as a new auth: Ada can then come only from the folder, not from
        // objects in memory.
        auto nextRun = std::make_shared<services::LocalAuth>(std::make_shared<services::LocalAccounts>(folder.path()));
        ASSERT_NE(nextRun->currentUser(), nullptr);
        EXPECT_EQ(nextRun->currentUser()->displayName, "Ada");
    }
    auth->SignOut();
    auth->WaitIdle();
    auto afterSignOut = std::make_shared<services::LocalAuth>(std::make_shared<services::LocalAccounts>(folder.path()));
    EXPECT_EQ(afterSignOut->currentUser(), nullptr);
}

}  // namespace
