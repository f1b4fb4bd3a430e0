// The online services manager's start-up and sign-in: the status panel, the start and sign-in
// buttons, what is read before and after sign-in, sign-out, and the lines a failed sign-in logs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using engine::LogLevel;

using StatusPanelTest = OnlineTest;

TEST_F(StatusPanelTest, SixLinesKeepTheLastFiveEachAfterALineBreak) {
    engine::Application::SetNetworkReachable(false);
    StartMenu();
    for (int line = 2; line <= 6; ++line) manager->AddStatusText("line " + std::to_string(line));
    EXPECT_EQ(StatusText(), "\nline 2\nline 3\nline 4\nline 5\nline 6");
    EXPECT_EQ(manager->messages.size(), 5u);
}

// Without a panel a line is dropped at once, not stored for later: the list stays empty even after
// the offline start, which has its own line to report.
TEST_F(StatusPanelTest, WithoutAPanelNoLineIsKept) {
    engine::Application::SetNetworkReachable(false);
    StartMenu(/*withStatusPanel=*/false);
    manager->AddStatusText("lost");
    EXPECT_TRUE(manager->messages.empty());
}

using StartUpTest = OnlineTest;

TEST_F(StartUpTest, WithoutNetworkTheGameStartsOfflineAndNothingIsRead) {
    engine::Application::SetNetworkReachable(false);
    StartMenu();
    EXPECT_EQ(StatusText(), "\nNo internet connection");
    EXPECT_FALSE(signInButton->interactable);
    EXPECT_TRUE(startButton->interactable);
    EXPECT_FALSE(blockUI->activeSelf());
    EXPECT_TRUE(database->readPaths.empty());
    // The auth object is still null here, so code that runs after an offline start must check it
    // before use.
    EXPECT_EQ(manager->firebaseAuth, nullptr);
}

TEST_F(StartUpTest, AFailedDependencyCheckLeavesTheGamePlayableAndSaysWhy) {
    // The status has to be set before StartMenu, because the check runs during start-up. Status 3
    // is the one reported as UnavailableMissing, both in the log and on the panel.
    dependency->status = 3;
    StartMenu();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_TRUE(startButton->interactable);
    EXPECT_FALSE(signInButton->interactable);
    EXPECT_NE(StatusText().find("UnavailableMissing"), std::string::npos) << StatusText();
    EXPECT_TRUE(database->readPaths.empty());
}

TEST_F(StartUpTest, AFailedStartUpReadEnablesTheStartButtonAndSaysWhy) {
    database->failReads = true;
    StartMenu();
    // An enabled start button does not mean that a snapshot exists: here the button comes on while
    // isSnapShotReady stays false, and the failure has a flag of its own.
    EXPECT_TRUE(manager->snapshotReadFailed());
    EXPECT_FALSE(manager->isSnapShotReady);
    EXPECT_TRUE(startButton->interactable);
    EXPECT_NE(StatusText().find("playing offline"), std::string::npos) << StatusText();
}

TEST_F(StartUpTest, TheStartButtonWaitsForTheFirstSnapshot) {
    // Holding the reads keeps the answer pending, so the button can be checked in the gap before
    // ReleaseReads lets the answer through.
    database->holdReads = true;
    StartMenu();
    EXPECT_FALSE(startButton->interactable);
    database->ReleaseReads();
    Frame(2);
    EXPECT_TRUE(startButton->interactable);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SnapShot is Ready"));
}

TEST_F(StartUpTest, BeforeSignInOnlyThePublicNodesAreRead) {
    StartMenu();
    // The whole list is compared, so an extra read or a changed order fails as well.
    EXPECT_EQ(database->readPaths, (std::vector<std::string>{"LeaderBoard", "NickNames"}));
}

TEST_F(StartUpTest, ARestoredSignInWelcomesThePlayerAndReadsOnlyTheirOwnRecord) {
    // The user is in place before the menu starts, so start-up finds the sign-in already there and
    // no button press is involved.
    auth->current = User("u1", "Ada Lovelace");
    database->tree["Users"]["u1"]["PlayerLevel"] = "2";
    database->tree["Users"]["someone-else"]["Email"] = "other@example.org";
    StartMenu();
    EXPECT_EQ(StatusText(), "\nLogin successful\nWelcome \nAda Lovelace");
    EXPECT_FALSE(signInButton->interactable);
    // The private nodes are read by user id, not as the whole of Users. That is what keeps the
    // other player's record, seeded above, out of the snapshot checked next.
    EXPECT_EQ(database->readPaths, (std::vector<std::string>{"LeaderBoard", "NickNames", "Users/u1", "UsersUpgrade/u1"}));
    EXPECT_FALSE(manager->snapshot->Child("Users").HasChild("someone-else"));
    // The gate's synchronisation ran for that user: cloud level 2 over local 0 is pulled.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Bulut leveli Level   : 2"));
    // The pulled level is stored under CoreXP, turned from the text "2" into a number. The default
    // of -1 would show that nothing had been written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CoreXP", -1), 2);
}

TEST_F(StartUpTest, ASecondManagerIsDestroyedWhenCreated) {
    StartMenu();
    engine::GameObject* second = engine::GameObject::Create("FirebaseManager2");
    second->AddComponent<FirebaseManager>();
    // The reference is taken while the object still exists. Once the frame has destroyed it, the
    // reference tests as false, while the raw pointer must no longer be used.
    engine::Ref<engine::GameObject> secondRef(second);
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(FirebaseManager::Instance.Get(), manager);
}

using SignInTest = OnlineTest;

TEST_F(SignInTest, SignOutSaysSignedOutWithTheOldIdAndForgetsTheUser) {
    auth->current = User("u1");
    StartMenu();
    // Switched off by hand, so that finding it on again below can only be the work of the
    // sign-out.
    startButton->interactable = false;
    auth->SignOutElsewhere();
    Frame();
    EXPECT_NE(StatusText().find("\nSigned outu1"), std::string::npos) << StatusText();
    EXPECT_TRUE(signInButton->interactable);
    EXPECT_TRUE(startButton->interactable);
    EXPECT_EQ(manager->user, nullptr);
    // The log is emptied first, so the line found below must come from this write and not from the
    // sign-out.
    log.Clear();
    manager->SetDataToDataBase(DatabaseType::Users, DatabaseSubType::PlayerLevel, "5");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Database Error: User not found."));
}

TEST_F(SignInTest, AfterThePlayButtonSignInChangesAreNoLongerFollowed) {
    auth->current = User("u1");
    StartMenu();
    // Unsubscribing has to come before the sign-out. The manager then keeps u1 as its user
    // although the auth service has none, so its user may be out of date from here on.
    manager->UnsubAuthStateChance();
    auth->SignOutElsewhere();
    Frame();
    ASSERT_NE(manager->user, nullptr);
    EXPECT_EQ(manager->user->userId, "u1");
}

struct FailedSignInCase {
    const char* name;
    FakeSignIn::Answer answer;
    const char* logLine;
};

// The fixture already derives from a gtest test class, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class FailedSignInTest : public OnlineTest, public ::testing::WithParamInterface<FailedSignInCase> {};

TEST_P(FailedSignInTest, LogsItsLineAndChangesNothing) {
    StartMenu();
    signIn->answer = GetParam().answer;
    // Taken after start-up, so its lines are part of the baseline and only what the sign-in adds
    // would show.
    const std::string before = StatusText();
    SignInOnMenu(User("u1"));
    EXPECT_EQ(log.Count(LogLevel::Info, GetParam().logLine), 1);
    EXPECT_EQ(manager->user, nullptr);
    EXPECT_EQ(StatusText(), before);
    // No token reached the auth service: the flow ends at the sign-in answer, before a credential
    // is used.
    EXPECT_TRUE(auth->tokensSeen.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedSignInTest,
                         ::testing::Values(FailedSignInCase{"Cancelled", FakeSignIn::Answer::Cancel, "Canceled"},
                                           FailedSignInCase{"Failed", FakeSignIn::Answer::Failure,
                                                            "Got Error: NetworkError no route"}),
                         CaseName<FailedSignInCase>);

TEST_F(SignInTest, EachSignInAsksForAnIdTokenWithoutTheGameSignIn) {
    StartMenu();
    SignInOnMenu(User("u1"));
    EXPECT_TRUE(signIn->configuration().requestIdToken);
    EXPECT_FALSE(signIn->configuration().useGameSignIn);
    EXPECT_TRUE(signIn->configuration().requestEmail);
    EXPECT_EQ(signIn->configuration().webClientId, "<your client id here>");
    // The single entry shows that the token from the sign-in was handed to the auth service
    // exactly once.
    EXPECT_EQ(auth->tokensSeen, (std::vector<std::string>{"secret-id-token-123"}));
}

TEST_F(SignInTest, ARefusedCredentialLogsTheCodeButNeverTheToken) {
    StartMenu();
    // The failure text repeats the very token that the fake sign-in hands out, so the message can
    // only be logged after the token has been replaced.
    auth->nextFailure.message = "token secret-id-token-123 was refused";
    SignInOnMenu(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\nError code = 1 Message = token <hidden> was refused"));
    // Every logged line is searched, not just the expected one, because the token could also slip
    // out through another message.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("secret-id-token-123"), std::string::npos) << line.message;
    EXPECT_EQ(StatusText().find("secret-id-token-123"), std::string::npos);
}

}  // namespace
}  // namespace onlinetest
