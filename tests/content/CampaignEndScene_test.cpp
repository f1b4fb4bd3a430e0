// The screen after the campaign's last level: it opens without complaint and its button leads
// back to the main menu.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/GameFixture.h"

namespace {

using CampaignEndSceneTest = gametest::GameTest;

bool AnyError(const engine::MemoryLogSink& log) {
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) return true;
    return false;
}

TEST_F(CampaignEndSceneTest, TheMainMenuButtonLeadsToTheMenu) {
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    ASSERT_TRUE(engine->LoadSceneNow(content::kCampaignEndScene));
    Frame();
    EXPECT_NE(engine::Camera::main(), nullptr);
    engine::GameObject* button = engine::GameObject::Find("MainMenuButton");
    ASSERT_NE(button, nullptr);
    Frame(30);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, content::kCampaignEndScene) << "it waits for the player";

    engine::InputFeed::Current().Tap(button->GetComponent<engine::RectTransform>()->screenRect().center());
    // The cover fades in for a second of game time, then the menu loads behind it.
    for (int i = 0; i < 60 && engine::SceneManager::GetActiveScene().buildIndex != content::kMainMenuScene; ++i)
        Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, content::kMainMenuScene);
    EXPECT_FALSE(AnyError(log));
}

}  // namespace
