// The main menu with the online services of this machine: Play waits for the first read of the
// cloud record, and the sign-in button signs a new player in and creates their record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "content/scenes/BuildList.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "game/online/FirebaseManager.h"
#include "services/registry/ServiceChoice.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::GameObject;

class MainMenuOnlineTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetNetworkReachable(true);
        LevelDataStorage::Instance.Reset();
        FirebaseManager::Instance = nullptr;
        folder_ = std::filesystem::temp_directory_path() /
                  ("menu-online-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine->Service<services::OnlineServices>() = services::ChooseServices(folder_);
        engine::SceneManager::SetBuildList(content::MakeBuildList());
    }
    void TearDown() override {
        FirebaseManager::Instance = nullptr;
        GameTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // The local services finish their work on a worker thread, in its own time: frames until
    // `done` holds, giving the worker a moment between them (at most about five seconds).
    template <class Predicate>
    bool FramesUntil(Predicate done) {
        for (int frame = 0; frame < 1000 && !done(); ++frame) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    engine::Button* Button(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }

    std::filesystem::path folder_;
};

TEST_F(MainMenuOnlineTest, PlayWaitsForTheFirstReadAndSignInCreatesTheRecord) {
    ASSERT_TRUE(engine->LoadSceneNow(content::kMainMenuScene));
    Frame();
    FirebaseManager* manager = FirebaseManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    engine::Button* play = Button("PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return manager->isSnapShotReady; }));
    Frame(2);
    EXPECT_TRUE(play->interactable);

    if (GameObject* news = GameObject::Find("MessageArea")) news->SetActive(false);
    Frame(60);  // the loading screen's cover fades out first
    GameObject* signIn = GameObject::Find("SignInButton");
    ASSERT_NE(signIn, nullptr);
    engine::InputFeed::Current().Tap(signIn->GetComponent<engine::RectTransform>()->screenRect().center());

    ASSERT_TRUE(FramesUntil([&] { return manager->user != nullptr; }));
    const std::string status = GameObject::Find("StatusText")->GetComponent<engine::Text>()->text;
    EXPECT_NE(status.find("\nLogin successful\nWelcome \n"), std::string::npos) << status;
    EXPECT_FALSE(Button("SignInButton")->interactable);

    // A new player: the record is created and the nickname panel asks for a name.
    EXPECT_TRUE(FramesUntil([&] { return GameObject::Find("NickNameArea") != nullptr; }));
    services::OnlineServices& online = engine->Service<services::OnlineServices>();
    auto read = online.database->Reference("Users/" + manager->user->userId).GetValue();
    ASSERT_TRUE(FramesUntil([&] { return read.IsCompleted(); }));
    EXPECT_TRUE(read.Result().HasChild("Email"));
    EXPECT_EQ(read.Result().Child("PlayerLevel").ValueAsText(), "1");

    // Back in a menu built again (after a game), the first manager shows its lines there.
    ASSERT_TRUE(engine->LoadSceneNow(content::kMainMenuScene));
    Frame(2);
    EXPECT_EQ(FirebaseManager::Instance.Get(), manager);
    EXPECT_NE(GameObject::Find("StatusText")->GetComponent<engine::Text>()->text.find("\nLogin successful"), std::string::npos);
    EXPECT_FALSE(Button("SignInButton")->interactable);
}

}  // namespace
