// The sign-in test panel: offline it says so and locks its button; a sign-in from it is reported
// in its own five status lines and nowhere else; it shares the signed-in user with another handler
// so only the first takes a change; and removing it leaves the other handler listening.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/SignInTest.h"
#include "tests/game/online/ExtrasFixture.h"

namespace {

class SignInPanelTest : public onlinetest::ExtrasTest {
protected:
    void TearDown() override {
        engine::Application::SetNetworkReachable(true);
        ExtrasTest::TearDown();
    }

    SignInTest* MakePanel(const char* name = "SignInTest") {
        engine::GameObject* root = engine::GameObject::Create(name);
        auto* panel = root->AddComponent<SignInTest>();
        panel->infoText = engine::GameObject::Create("InfoText", &root->transform())->AddComponent<engine::Text>();
        panel->signInButton = engine::GameObject::Create("SignInButton", &root->transform())->AddComponent<engine::Button>();
        panel->blockUI = engine::GameObject::Create("BlockUI", &root->transform());
        return panel;
    }

    static std::string Shown(const SignInTest& panel) { return panel.infoText->text; }

    services::AuthUserPtr ada = std::make_shared<services::AuthUser>(services::AuthUser{"uid-7", "Ada Lovelace", ""});
};

TEST_F(SignInPanelTest, OfflineItSaysSoAndLocksTheButton) {
    engine::Application::SetNetworkReachable(false);
    SignInTest* panel = MakePanel();
    Frame();
    EXPECT_EQ(Shown(*panel), "\nNo internet connection");
    EXPECT_FALSE(panel->signInButton->interactable);
    EXPECT_FALSE(panel->blockUI->activeSelf());
    EXPECT_EQ(doubles.auth->stateChanged().HandlerCount(), 0u);
}

TEST_F(SignInPanelTest, ASignInFromThePanelIsOnlyReported) {
    doubles.auth->credentialUser = ada;
    SignInTest* panel = MakePanel();
    Frame();
    panel->SignInWithGoogle();
    Frame(3);
    EXPECT_EQ(Shown(*panel), "\nLogin successful\nWelcome \nAda Lovelace");
    EXPECT_FALSE(panel->signInButton->interactable);
    EXPECT_TRUE(panel->blockUI->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Sign In Successful."), 1);
    EXPECT_TRUE(doubles.signIn->handed.requestIdToken);
    EXPECT_EQ(doubles.signIn->handed.webClientId, "<your client id here>");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "token-1")) << "the token reaches no log line";
}

TEST_F(SignInPanelTest, ASignOutUnlocksTheButtonAndNamesTheUser) {
    doubles.auth->user = ada;
    SignInTest* panel = MakePanel();
    Frame();
    panel->SignOutFromGoogle();
    EXPECT_EQ(panel->messages.back(), "Signed outuid-7");
    EXPECT_TRUE(panel->signInButton->interactable);
    EXPECT_FALSE(panel->blockUI->activeSelf());
    EXPECT_EQ(*panel->sharedUser, nullptr);
    EXPECT_EQ(doubles.signIn->signOuts, 1);
}

TEST_F(SignInPanelTest, OfTwoHandlersSharingTheUserOnlyTheFirstTakesTheChange) {
    SignInTest* first = MakePanel("First");
    SignInTest* second = MakePanel("Second");
    second->sharedUser = first->sharedUser;
    Frame();
    doubles.auth->credentialUser = ada;
    second->SignInWithGoogle();
    Frame(3);
    EXPECT_EQ(first->messages.size(), 3u) << "subscribed first, it took the sign-in";
    EXPECT_TRUE(second->messages.empty()) << "it found the shared user already current";
}

TEST_F(SignInPanelTest, SixStatusLinesKeepTheLastFive) {
    SignInTest* panel = MakePanel();
    Frame();
    for (const char* line : {"1", "2", "3", "4", "5", "6"}) panel->AddStatusText(line);
    EXPECT_EQ(Shown(*panel), "\n2\n3\n4\n5\n6");
}

TEST_F(SignInPanelTest, RemovingThePanelLeavesTheOtherHandlerListening) {
    MakePanel("Stays");
    SignInTest* leaving = MakePanel("Leaves");
    Frame();
    ASSERT_EQ(doubles.auth->stateChanged().HandlerCount(), 2u);
    engine::Object::Destroy(&leaving->gameObject());
    Frame();
    EXPECT_EQ(doubles.auth->stateChanged().HandlerCount(), 1u);
}

}  // namespace
