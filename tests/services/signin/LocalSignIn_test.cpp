// The local account sign-in: a headless sign-in picks the configured account without a dialog,
// scripted sign-ins end cancelled or failed, and the accounts file is the owner's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "services/signin/LocalSignIn.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using servicestest::Await;
using services::LocalAccounts;
using services::LocalSignIn;
using services::SignInStatus;

// Runs the local sign-in against accounts kept in the test's folder. Tests build a LocalSignIn
// through Make, start tasks, wait for them and inspect the result, the failure or the accounts
// object that both sides share. Sign-ins take effect in the order they are started, and the
// scripted and silent cases rely on that. The last two tests look at the accounts file itself.
class LocalSignInTest : public servicestest::ServicesTest {
protected:
    std::shared_ptr<LocalAccounts> accounts = std::make_shared<LocalAccounts>(folder.path());

    // Asks for email and token by default; a test that wants less calls SetConfiguration again.
    // With no configured name the sign-in ends with the account "Player".
    LocalSignIn Make(std::string configured = "") {
        LocalSignIn signIn(accounts, std::move(configured));
        signIn.SetConfiguration({"client-id", /*requestEmail=*/true, /*requestIdToken=*/true, false});
        return signIn;
    }
};

TEST_F(LocalSignInTest, PicksTheConfiguredAccountWithEmailAndToken) {
    LocalSignIn signIn = Make("Ada Lovelace");
    const auto task = signIn.SignIn();
    ASSERT_TRUE(Await(task));
    ASSERT_TRUE(task.IsSucceeded());
    const services::SignInAccount& account = task.Result();
    EXPECT_EQ(account.displayName, "Ada Lovelace");
    // The address is derived from the display name, in lower case and with the space turned into a
    // dot.
    EXPECT_EQ(account.email, "ada.lovelace@players.core-defense.local");
    EXPECT_FALSE(account.userId.empty());
    EXPECT_FALSE(account.idToken.empty());
    // Hands the token back to the accounts object, which must lead to the same account that the
    // sign-in reported.
    EXPECT_EQ(accounts->TakeToken(account.idToken)->id, account.userId);
}

TEST_F(LocalSignInTest, ThePlayersChoiceWinsOverTheConfiguredAccount) {
    LocalSignIn signIn = Make("Ada");
    services::AccountSignIn& device = signIn;
    ASSERT_TRUE(device.needsAccountChoiceFromGame());
    device.ChooseAccount("Grace");
    const auto task = device.SignIn();
    ASSERT_TRUE(Await(task));
    EXPECT_EQ(task.Result().displayName, "Grace");
    // Ada was configured but never signed in, so no account was created under that name.
    EXPECT_EQ(device.AccountNames(), std::vector<std::string>{"Grace"});
}

TEST_F(LocalSignInTest, LeavesOutWhatTheConfigurationDoesNotAskFor) {
    LocalSignIn signIn = Make();
    signIn.SetConfiguration({"client-id", false, false, true});
    const auto task = signIn.SignIn();
    ASSERT_TRUE(Await(task));
    EXPECT_EQ(task.Result().displayName, "Player");
    EXPECT_TRUE(task.Result().email.empty());
    EXPECT_TRUE(task.Result().idToken.empty());
}

TEST_F(LocalSignInTest, ScriptedCancelAndFailEndTheTaskSo) {
    LocalSignIn signIn = Make();
    // Outcomes are used up in order, one per sign-in: the first is cancelled, the second fails
    // with the given status, and the third finds the script empty. All three start before any is
    // awaited.
    signIn.ScriptNext(LocalSignIn::Outcome::Cancel);
    signIn.ScriptNext(LocalSignIn::Outcome::Fail, SignInStatus::NetworkError);
    const auto cancelled = signIn.SignIn();
    const auto failed = signIn.SignIn();
    const auto picked = signIn.SignIn();
    ASSERT_TRUE(Await(cancelled) && Await(failed) && Await(picked));
    EXPECT_TRUE(cancelled.IsCancelled());
    ASSERT_TRUE(failed.IsFaulted());
    const services::ServiceError* cause = failed.Failure()->FirstInner();
    ASSERT_NE(cause, nullptr);
    EXPECT_EQ(cause->source, services::ErrorSource::SignIn);
    EXPECT_EQ(cause->code, static_cast<int>(SignInStatus::NetworkError));
    EXPECT_EQ(cause->codeName, "NetworkError");
    EXPECT_TRUE(picked.IsSucceeded()) << "the script is used up, the next sign-in picks an account";
}

TEST_F(LocalSignInTest, SilentSignInNeedsAnEarlierChoiceAndForgetsItAtSignOut) {
    LocalSignIn signIn = Make("Ada");
    // A configured name alone is not an earlier choice, so the silent sign-in fails although "Ada"
    // is set.
    const auto before = signIn.SignInSilently();
    ASSERT_TRUE(Await(before));
    ASSERT_TRUE(before.IsFaulted());
    EXPECT_EQ(before.Failure()->FirstInner()->code, static_cast<int>(SignInStatus::SignInRequired));

    signIn.SignIn();  // not awaited: the silent sign-in still comes after it
    const auto silent = signIn.SignInSilently();
    ASSERT_TRUE(Await(silent));
    EXPECT_EQ(silent.Result().displayName, "Ada");

    signIn.SignOut();
    // Lets the sign-out finish, so that the next silent sign-in meets a forgotten choice.
    signIn.WaitIdle();
    const auto after = signIn.SignInSilently();
    ASSERT_TRUE(Await(after));
    EXPECT_TRUE(after.IsFaulted());
}

TEST_F(LocalSignInTest, TheAccountsFileIsReadableByItsOwnerOnly) {
    ::umask(022);
    LocalSignIn signIn = Make("Ada");
    ASSERT_TRUE(Await(signIn.SignIn()));
    struct stat info {};
    ASSERT_EQ(::stat(accounts->file().c_str(), &info), 0);
    // The 0777 mask drops the file type bits. Under the umask of 022 set above, a file opened with
    // the usual 0666 would end as 0644, so 0600 shows that the accounts code narrows the mode
    // itself.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A later run sees the same account.
    LocalAccounts again(folder.path());
    ASSERT_TRUE(again.FindByName("Ada").has_value());
    // The choice is stored along with the account, so it also survives into a new object on the
    // same folder.
    EXPECT_EQ(again.chosen(), again.FindByName("Ada")->id);
}

TEST_F(LocalSignInTest, ADamagedAccountsFileIsKeptAsideAndNoAccountIsLost) {
    // Releases the fixture's object, so that the one created below is the one that meets the
    // damaged file.
    accounts.reset();
    {
        // The inner scope closes the stream, so the text is on disk before the accounts are
        // loaded.
        std::ofstream file(folder.path() / LocalAccounts::kFileName);
        file << "{\"accounts\": 5}";
    }
    LocalAccounts fresh(folder.path());
    EXPECT_TRUE(fresh.List().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
    // Only the start of the name is compared, because rfind at position 0 acts as a prefix test
    // and the ending is left open.
    bool aside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        aside = aside || entry.path().filename().string().rfind("accounts.json.damaged-", 0) == 0;
    EXPECT_TRUE(aside);
}

}  // namespace
