// What the rest of the game does through the online services manager: the settings panel's
// account row, the arsenal's push on closing, the play button, and a session's end writes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/LevelSelectArsenalController.h"
#include "game/session/AdminControl.h"
#include "game/session/GameManager.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Settings.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using engine::PlayerPrefs;

// Drives other parts of the game (settings, arsenal, main menu, session, developer control) and
// checks what reaches the service doubles. Most tests sign a user in by setting auth->current,
// start the menu so the manager picks that user up, then act on the other component and look at
// the cloud tree, the handler count or the sign-out counters. Values in the cloud are compared as
// texts, since the record stores numbers that way. The developer win test starts no menu and
// depends on the authentication double alone.
struct AccountRowCase {
    const char* name;
    bool online;
    bool signedIn;
    const char* nickName;  // null: the record has none
    bool usable;
    const char* shown;
};

class AccountRowTest : public OnlineTest, public ::testing::WithParamInterface<AccountRowCase> {};

TEST_P(AccountRowTest, FollowsTheAuthenticationService) {
    const AccountRowCase& c = GetParam();
    database->tree["Users"]["u1"] = {{"Email", "ada@example.org"}, {"GivenName", "Ada"}};
    // A null nickname leaves the key out, while an empty one stores an empty text. Both cases
    // expect the given name to be shown.
    if (c.nickName) database->tree["Users"]["u1"]["NickName"] = c.nickName;
    if (c.signedIn) auth->current = User("u1");
    StartMenu();
    // The network goes away only after the menu has started, so in the Offline case the manager
    // has already taken the signed-in user and the row alone meets the missing connection.
    engine::Application::SetNetworkReachable(c.online);
    engine::GameObject* panel = engine::GameObject::Create("SettingsPanel");
    // The panel stays inactive until its fields are set, so Settings is enabled with its widgets
    // in place.
    panel->SetActive(false);
    auto* settings = panel->AddComponent<Settings>();
    settings->_button_NickName = MakeButton("NickNameButton");
    settings->_button_Unlink = MakeButton("UnlinkButton");
    settings->userNameText = engine::GameObject::Create("UserName")->AddComponent<engine::Text>();
    // These starting values double as the expected ones for SignedOut and Offline, where the row
    // must be left alone.
    settings->userNameText->text = "Not signed in";
    settings->_button_Unlink->interactable = false;
    settings->_button_NickName->interactable = false;
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(settings->_button_Unlink->interactable, c.usable);
    EXPECT_EQ(settings->_button_NickName->interactable, c.usable);
    EXPECT_EQ(settings->userNameText->text, c.shown);
}

// Without a nickname the row shows "Ada", the record's GivenName, and not the account's display
// name "Ada Lovelace".
INSTANTIATE_TEST_SUITE_P(
    States, AccountRowTest,
    ::testing::Values(AccountRowCase{"SignedInWithNickname", true, true, "Lady", true, "Lady"},
                      AccountRowCase{"SignedInWithoutNickname", true, true, nullptr, true, "Ada"},
                      AccountRowCase{"SignedInWithEmptyNickname", true, true, "", true, "Ada"},
                      AccountRowCase{"SignedOut", true, false, nullptr, false, "Not signed in"},
                      // Offline the row stays as the scene left it (the unlink button unusable).
                      AccountRowCase{"Offline", false, true, "Lady", false, "Not signed in"}),
    CaseName<AccountRowCase>);

using WiringTest = OnlineTest;

// One call on the settings panel has to clear the authentication user, the manager's user and the
// account sign-in. The counters are checked as at least one, so repeated sign-outs are allowed.
TEST_F(WiringTest, UnlinkSignsThePlayerOutEverywhere) {
    auth->current = User("u1");
    StartMenu();
    auto* settings = engine::GameObject::Create("SettingsPanel")->AddComponent<Settings>();
    settings->userNameText = engine::GameObject::Create("UserName")->AddComponent<engine::Text>();
    settings->userNameText->text = "Ada";
    settings->UnlinkGoogle();
    Frame();
    EXPECT_EQ(auth->current, nullptr);
    EXPECT_EQ(manager->user, nullptr);
    EXPECT_GE(signIn->signOuts, 1);
    EXPECT_GE(signIn->disconnects, 1);
    EXPECT_EQ(settings->userNameText->text, "");
}

TEST_F(WiringTest, ClosingTheArsenalPushesTheRecord) {
    auth->current = User("u1");
    database->tree["Users"]["u1"] = {{"Email", "ada@example.org"}, {"PlayerLevel", "9"}};
    StartMenu();
    // Set after start-up, so the value can only reach the cloud through the push under test. The
    // integer 3 arrives as the text "3".
    PlayerPrefs::SetInt("RTRange", 3);
    engine::GameObject* arsenal = engine::GameObject::Create("ArsenalPanel");
    arsenal->AddComponent<LevelSelectArsenalController>();
    // Deactivating the panel is what counts as closing it.
    arsenal->SetActive(false);
    EXPECT_EQ(Cloud("UsersUpgrade", "u1")["RTRange"], "3");
}

TEST_F(WiringTest, PlayStopsFollowingSignInChanges) {
    auth->current = User("u1");
    StartMenu();
    auto* menu = engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
    // The single handler is the manager's own. The count is taken before Play to show that there
    // was something to remove.
    EXPECT_EQ(auth->stateChanged().HandlerCount(), 1u);
    menu->levelToLoad = -1;  // no such scene: only the unsubscription is looked at
    menu->Play();
    EXPECT_EQ(auth->stateChanged().HandlerCount(), 0u);
}

// The three values come from two places: the skill points from the stored preference
// CoreSkillPoint, the level and XP from the session's own fields. 7.25 is exact in binary, so its
// text needs no rounding.
TEST_F(WiringTest, ASessionsEndWritesItsValuesThroughTheManager) {
    auth->current = User("u1");
    StartMenu();
    PlayerPrefs::SetInt("CoreSkillPoint", 2);
    auto* session = engine::GameObject::Create("GameManager")->AddComponent<Core::GameManager>();
    Frame();
    // Nothing assigns the manager to the session; it has to find it during its first frame.
    // Without it the writes below would have no way to the cloud.
    ASSERT_EQ(session->firebaseManager.Get(), manager);
    session->currentPlayerLevel = 6;
    session->currentPlayerXP = 7.25f;
    session->EndGame();
    EXPECT_EQ(Cloud("Users", "u1")["PlayerCurrentSkillPoint"], "2");
    EXPECT_EQ(Cloud("Users", "u1")["PlayerCurrentXP"], "7.25");
    EXPECT_EQ(Cloud("Users", "u1")["PlayerLevel"], "6");
}

struct DeveloperWinCase {
    const char* name;
    bool signedIn;
    bool won;
};

class DeveloperWinTest : public OnlineTest, public ::testing::WithParamInterface<DeveloperWinCase> {};

// No manager exists here, so the user in the authentication double is all that tells the two cases
// apart.
TEST_P(DeveloperWinTest, WinsTheLevelOnlyForASignedInAccount) {
    if (GetParam().signedIn) auth->current = User("u1");
    auto* session = engine::GameObject::Create("GameManager")->AddComponent<Core::GameManager>();
    auto* admin = engine::GameObject::Create("AdminControl")->AddComponent<AdminControl>();
    Frame();
    session->isGameWin = true;  // a session without waves has already ended on its own
    admin->NextLevel();
    // The flag is read in reverse. Signed in, NextLevel takes it from true to false, so the
    // negation is true and matches won; signed out, it stays true and the negation is false.
    EXPECT_EQ(!session->isGameWin, GetParam().won);
}

INSTANTIATE_TEST_SUITE_P(Accounts, DeveloperWinTest,
                         ::testing::Values(DeveloperWinCase{"SignedIn", true, true}, DeveloperWinCase{"SignedOut", false, false}),
                         CaseName<DeveloperWinCase>);

}  // namespace
}  // namespace onlinetest
