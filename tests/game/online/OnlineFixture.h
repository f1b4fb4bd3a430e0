// A main menu with the online services manager and its widgets, on stand-in services, for the
// manager's tests. Each test has a fresh progress store in memory and a fresh database tree.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/FirebaseManager.h"
#include "services/registry/OnlineServices.h"
#include "tests/game/GameFixture.h"
#include "tests/game/online/OnlineFakes.h"

namespace onlinetest {

// Puts the doubles into the engine's OnlineServices before each test, then lets the test build the
// menu when it is ready. State the manager should find at start-up, such as auth->current or
// records in the database tree, has to be set before StartMenu, which runs the first frames. After
// that, SignInOnMenu drives a sign-in and Cloud and StatusText read the results. The doubles are
// shared pointers held by both the fixture and the service registry, so a test can change an
// answer while the manager is running.
class OnlineTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetNetworkReachable(true);
        // The static pointer outlives a test, so it is cleared here and in TearDown to keep one
        // test from seeing another's manager.
        FirebaseManager::Instance = nullptr;
        database = std::make_shared<MemoryDatabase>();
        services::OnlineServices& online = engine->Service<services::OnlineServices>();
        online.auth = auth;
        online.signIn = signIn;
        online.database = database;
        online.dependency = dependency;
        online.analytics = std::make_shared<FakeAnalytics>();
        online.crashReports = std::make_shared<FakeCrashReports>();
        online.backendName = "test";
    }
    // The network switch is static as well and goes back to reachable, so a test that went offline
    // does not affect the next one.
    void TearDown() override {
        FirebaseManager::Instance = nullptr;
        GameTest::TearDown();
        engine::Application::SetNetworkReachable(true);
    }

    // Makes a new object on each call: two users with the same id are equal by userId but not by
    // pointer.
    static services::AuthUserPtr User(std::string id, std::string displayName = "Ada Lovelace",
                                      std::string email = "ada@example.org") {
        return std::make_shared<services::AuthUser>(services::AuthUser{std::move(id), std::move(displayName), std::move(email)});
    }

    engine::Button* MakeButton(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Button>();
    }

    // The menu's widgets and the manager, then the frames its start-up needs (each wait of its
    // routines takes a frame).
    FirebaseManager* StartMenu(bool withStatusPanel = true) {
        startButton = MakeButton("Play");
        signInButton = MakeButton("SignInButton");
        blockUI = engine::GameObject::Create("BlockUI");
        nickNameArea = engine::GameObject::Create("NickNameArea");
        tooShort = engine::GameObject::Create("ErrorLessThanFour", &nickNameArea->transform());
        tooLong = engine::GameObject::Create("ErrorBigThanMax", &nickNameArea->transform());
        taken = engine::GameObject::Create("ErrorNickNameUsed", &nickNameArea->transform());
        // Each label has its own flag off, so showing the nickname area later does not show the
        // three errors with it.
        for (engine::GameObject* label : {tooShort, tooLong, taken}) label->SetActive(false);
        nickInput = engine::GameObject::Create("NickNameInput", &nickNameArea->transform())->AddComponent<engine::InputField>();
        nickNameArea->SetActive(false);
        engine::Text* status = withStatusPanel ? engine::GameObject::Create("StatusPanel")->AddComponent<engine::Text>() : nullptr;

        // The fields can only be set once the component exists, so they are all filled before
        // Frame runs the manager's routines.
        manager = engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        manager->startButton = startButton;
        manager->signInButton = signInButton;
        manager->infoText = status;
        manager->blockUI = blockUI;
        manager->nickNameArea = nickNameArea;
        manager->errorLessThanFour = tooShort;
        manager->errorBigThanMax = tooLong;
        manager->errorThisNickNameAlreayUsed = taken;
        manager->nickNameText = nickInput;
        Frame(10);
        return manager;
    }

    std::string StatusText() const { return manager->infoText ? manager->infoText->text : std::string(); }

    // The player signs in on the menu with the sign-in button.
    void SignInOnMenu(services::AuthUserPtr who) {
        auth->nextUser = std::move(who);
        manager->SignInWithGoogle();
        Frame(10);
    }

    // Looking up a record here creates it as null when it is absent. To check that no record
    // exists, ask database->tree.contains instead.
    nlohmann::json& Cloud(const std::string& node, const std::string& userId) { return database->tree[node][userId]; }

    std::shared_ptr<FakeAuth> auth = std::make_shared<FakeAuth>();
    std::shared_ptr<FakeSignIn> signIn = std::make_shared<FakeSignIn>();
    std::shared_ptr<FakeDependency> dependency = std::make_shared<FakeDependency>();
    std::shared_ptr<MemoryDatabase> database;
    // The scene objects below are null until StartMenu, and the fixture never deletes them.
    FirebaseManager* manager = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* signInButton = nullptr;
    engine::GameObject* blockUI = nullptr;
    engine::GameObject* nickNameArea = nullptr;
    engine::GameObject* tooShort = nullptr;
    engine::GameObject* tooLong = nullptr;
    engine::GameObject* taken = nullptr;
    engine::InputField* nickInput = nullptr;
};

// Names each case in the test output. Case needs a name member, and googletest requires the names
// to be unique in a suite and made of letters, digits and underscores.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

}  // namespace onlinetest
