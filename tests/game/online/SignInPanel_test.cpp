// The sign-in test panel beside the online services manager: offline, or without a started
// manager, it says so and locks its button; a sign-in from it is reported in its own five status
// lines and creates no cloud record; it works on the manager's user, so of the two handlers only
// the first takes a change; and removing it leaves the manager's sign-in working.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/SignInTest.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

// Runs the panel against the same authentication double as the manager, where both subscribe to
// one state-changed notification. Handlers are called in the order they subscribed and both
// compare against the manager's user, so the first one to run takes the change and the second
// finds nothing new. Tests therefore call StartMenu before MakePanel, and take the manager's
// handler away when the panel itself should report.
class SignInPanelTest : public OnlineTest {
protected:
    // The widgets are children of the panel's root, so destroying the root removes them too. The
    // frame lets the panel start once its fields are set.
    SignInTest* MakePanel() {
        engine::GameObject* root = engine::GameObject::Create("SignInTest");
        auto* panel = root->AddComponent<SignInTest>();
        panel->infoText = engine::GameObject::Create("InfoText", &root->transform())->AddComponent<engine::Text>();
        panel->signInButton = engine::GameObject::Create("PanelSignIn", &root->transform())->AddComponent<engine::Button>();
        panel->blockUI = engine::GameObject::Create("PanelBlockUI", &root->transform());
        Frame();
        return panel;
    }

    static std::string Shown(const SignInTest& panel) { return panel.infoText->text; }
};

// The manager starts online and the connection drops afterwards, so the message is about the
// network and not about a missing manager. Each status line is written after a line break, hence
// the leading one.
TEST_F(SignInPanelTest, OfflineItSaysSoAndLocksTheButton) {
    StartMenu();
    engine::Application::SetNetworkReachable(false);
    SignInTest* panel = MakePanel();
    EXPECT_EQ(Shown(*panel), "\nNo internet connection");
    EXPECT_FALSE(panel->signInButton->interactable);
    EXPECT_FALSE(panel->blockUI->activeSelf());
}

// Without StartMenu, FirebaseManager::Instance is still null from SetUp.
TEST_F(SignInPanelTest, WithoutAStartedManagerItSaysSoAndLocksTheButton) {
    SignInTest* panel = MakePanel();
    EXPECT_EQ(Shown(*panel), "\nOnline services not started");
    EXPECT_FALSE(panel->signInButton->interactable);
}

TEST_F(SignInPanelTest, ASignInFromThePanelIsOnlyReported) {
    StartMenu();
    // Still subscribed, the manager would run first, update its user and leave the panel nothing
    // to report.
    manager->UnsubAuthStateChance();  // the panel is the only one following the sign-in
    SignInTest* panel = MakePanel();
    auth->nextUser = User("new-player");
    panel->SignInWithGoogle();
    Frame(10);
    EXPECT_EQ(Shown(*panel), "\nLogin successful\nWelcome \nAda Lovelace");
    EXPECT_FALSE(panel->signInButton->interactable);
    EXPECT_TRUE(panel->blockUI->activeSelf());
    ASSERT_NE(manager->user, nullptr) << "the panel keeps the manager's user";
    EXPECT_EQ(manager->user->userId, "new-player");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Sign In Successful."), 1);
    // Asks the tree directly, because Cloud() would create the node it looks for.
    EXPECT_FALSE(database->tree.contains("Users")) << "no cloud record for a sign-in from the panel";
    EXPECT_TRUE(signIn->configuration().requestIdToken);
    EXPECT_EQ(signIn->configuration().webClientId, "<your client id here>");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "secret-id-token-123")) << "the token reaches no log line";
}

// The manager picks up uid-7 at start-up, so the panel sees no change until the sign-out.
TEST_F(SignInPanelTest, ASignOutUnlocksTheButtonNamesTheUserAndClearsTheManagersUser) {
    auth->current = User("uid-7");
    StartMenu();
    manager->UnsubAuthStateChance();
    SignInTest* panel = MakePanel();
    EXPECT_TRUE(panel->messages.empty()) << "the manager's user was already the current one";
    panel->SignOutFromGoogle();
    // By the time the handler runs, the authentication double's user is already null. The id can
    // only come from the manager's user, so it has to be read before that is cleared.
    EXPECT_EQ(panel->messages.back(), "Signed outuid-7");
    EXPECT_TRUE(panel->signInButton->interactable);
    EXPECT_FALSE(panel->blockUI->activeSelf());
    EXPECT_EQ(manager->user, nullptr);
    EXPECT_EQ(signIn->signOuts, 1);
}

// The reverse of the panel-only tests: the manager keeps its earlier subscription, so the sign-in
// shows in its status text and the panel's list stays empty.
TEST_F(SignInPanelTest, WithTheManagerListeningFirstOnlyTheManagerTakesTheChange) {
    StartMenu();
    SignInTest* panel = MakePanel();
    auth->nextUser = User("u1");
    panel->SignInWithGoogle();
    Frame(10);
    EXPECT_NE(StatusText().find("Login successful"), std::string::npos) << "subscribed first, it took the sign-in";
    EXPECT_TRUE(panel->messages.empty()) << "it found the manager's user already current";
    ASSERT_NE(manager->user, nullptr);
    EXPECT_EQ(manager->user->userId, "u1");
}

// Without a manager the panel already shows one line before these six, and that line must be gone
// from the result as well as "1".
TEST_F(SignInPanelTest, SixStatusLinesKeepTheLastFive) {
    SignInTest* panel = MakePanel();
    for (const char* line : {"1", "2", "3", "4", "5", "6"}) panel->AddStatusText(line);
    EXPECT_EQ(Shown(*panel), "\n2\n3\n4\n5\n6");
}

// Two handlers become one after the destruction and a frame. If the panel stayed subscribed, the
// next sign-in would call into a destroyed component.
TEST_F(SignInPanelTest, RemovingThePanelLeavesTheManagersSignInWorking) {
    StartMenu();
    SignInTest* panel = MakePanel();
    ASSERT_EQ(auth->stateChanged().HandlerCount(), 2u);
    engine::Object::Destroy(&panel->gameObject());
    Frame();
    EXPECT_EQ(auth->stateChanged().HandlerCount(), 1u);
    SignInOnMenu(User("u2"));
    ASSERT_NE(manager->user, nullptr);
    EXPECT_EQ(manager->user->userId, "u2");
}

}  // namespace
}  // namespace onlinetest
