// The main menu with the network set the app builds from online.json, against the loopback
// services: the sign-in button opens the (stand-in) browser, the account comes back through the
// sign-in emulator, a new player's record is created on the database and the nickname panel asks
// for a name. The kept tokens are owner-only, and neither they nor the key reach the log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "content/scenes/BuildList.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "game/online/FirebaseManager.h"
#include "services/network/NetworkServices.h"
#include "services/registry/ServiceChoice.h"
#include "tests/app/OnlineServers.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::GameObject;
using testsupport::OnlineServers;

class MainMenuNetworkTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        work_ = std::filesystem::temp_directory_path() / ("menu-network-" + std::to_string(::getpid()) + "-" + name);
        servers_.emplace(work_ / "servers");
        std::string why;
        if (!testsupport::LoopbackServer::Installed(&why)) GTEST_SKIP() << why;
        ASSERT_TRUE(servers_->Start(&why)) << why;
        engine::Application::SetNetworkReachable(true);
        LevelDataStorage::Instance.Reset();
        FirebaseManager::Instance = nullptr;
        servers_->WriteSettings(Device());
        // The set opens the sign-in page with xdg-open from PATH: the stand-in browser comes first.
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        ::setenv("PATH", (testsupport::LoopbackServer::BrowserDir().string() + ":" + savedPath_).c_str(), 1);
        ::setenv("CORE_DEFENSE_FAKE_ACCOUNT", testsupport::FakeAccount{"google-grace", "grace@example.com", "Grace Hopper"}.Json().c_str(), 1);
        engine->Service<services::OnlineServices>() =
            services::ChooseServices(Device(), services::network::MakeNetworkServices);
        engine::SceneManager::SetBuildList(content::MakeBuildList());
    }
    void TearDown() override {
        FirebaseManager::Instance = nullptr;
        if (!savedPath_.empty()) ::setenv("PATH", savedPath_.c_str(), 1);
        ::unsetenv("CORE_DEFENSE_FAKE_ACCOUNT");
        GameTest::TearDown();
        servers_.reset();
        if (!HasFailure()) std::filesystem::remove_all(work_);
    }

    std::filesystem::path Device() const { return work_ / "device"; }

    // Frames until `done` holds, giving the network a moment between them (30 s at most).
    template <class Predicate>
    bool FramesUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    static unsigned ModeOf(const std::filesystem::path& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    std::filesystem::path work_;
    std::optional<OnlineServers> servers_;
    std::string savedPath_;
};

TEST_F(MainMenuNetworkTest, SignInButtonSignsANewPlayerInAndCreatesTheRecord) {
    ASSERT_TRUE(engine->LoadSceneNow(content::kMainMenuScene));
    Frame();
    FirebaseManager* manager = FirebaseManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return manager->isSnapShotReady; })) << "the first read never ended";

    if (GameObject* news = GameObject::Find("MessageArea")) news->SetActive(false);
    Frame(60);  // the loading screen's cover fades out first
    GameObject* signIn = GameObject::Find("SignInButton");
    ASSERT_NE(signIn, nullptr);
    engine::InputFeed::Current().Tap(signIn->GetComponent<engine::RectTransform>()->screenRect().center());

    ASSERT_TRUE(FramesUntil([&] { return manager->user != nullptr; })) << "never signed in";
    EXPECT_EQ(manager->user->displayName, "Grace Hopper");
    const std::string status = GameObject::Find("StatusText")->GetComponent<engine::Text>()->text;
    EXPECT_NE(status.find("\nLogin successful\nWelcome \nGrace Hopper"), std::string::npos) << status;

    // A new player: the record is created on the database and the nickname panel asks for a name.
    ASSERT_TRUE(FramesUntil([&] { return GameObject::Find("NickNameArea") != nullptr; }));
    const std::string userId = manager->user->userId;
    ASSERT_TRUE(FramesUntil([&] {
        const auto tree = servers_->Tree();
        return tree.is_object() && tree.contains("LeaderBoard") && tree["LeaderBoard"].contains(userId);
    })) << "the record never reached the database";
    const auto tree = servers_->Tree();
    EXPECT_EQ(tree["Users"][userId]["Email"], "grace@example.com");
    EXPECT_EQ(tree["Users"][userId]["GivenName"], "Grace");
    EXPECT_EQ(tree["LeaderBoard"][userId]["PlayerName"], "Grace");

    for (const char* kept : {"network-session", "network-account"})
        EXPECT_EQ(ModeOf(Device() / kept), 0600u) << kept;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(OnlineServers::kApiKey), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("fake-refresh."), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("eyJhbGciOiJub25l"), std::string::npos) << line.message;
    }
}

}  // namespace
