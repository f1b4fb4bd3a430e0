// Building on the survival map as a player does: a tap on a build node opens the turret shop, a
// tap on a shop button builds that turret on the node and pays for it.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/building/Node.h"
#include "game/combat/Turret.h"
#include "game/hud/AnimateXPandMoney.h"
#include "engine/ui/Slider.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;

// Taps go in through the input feed as screen positions, so the whole path from touch to game is
// exercised. World points are projected through the main camera and buttons are hit at the centre
// of their screen rectangle, so a scene with a camera must be loaded before the helpers are used.
// The tests then read the result from the node, the player's money and the game manager.
class SurvivalBuildTest : public sessiontest::SessionTest {
protected:
    void Tap(const engine::Vector2& screen) {
        engine::InputFeed::Current().Tap(screen);
        // The tap is only queued in the feed, so frames have to run before a caller can check its
        // effect.
        Frame(3);
    }
    void TapWorld(const engine::Vector3& world) {
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        Tap({screen.x, screen.y});
    }
    void TapButton(const char* name) {
        GameObject* button = GameObject::Find(name);
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_NE(button, nullptr) << name;
        Tap(button->GetComponent<engine::RectTransform>()->screenRect().center());
    }
};

TEST_F(SurvivalBuildTest, ATapOnANodeThenOnTheShopBuildsAMachineGun) {
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    ASSERT_TRUE(engine->LoadSceneNow(4));
    engine->RunFor(2.0);  // the shop shows at the start and closes itself
    Node* node = GameObject::Find("Node13")->GetComponent<Node>();
    ASSERT_NE(node, nullptr);
    // Read just before the purchase, so the price check does not depend on the starting sum.
    const float money = PlayerStats::Money;

    TapWorld(node->transform().position() + engine::Vector3{0.0f, 0.4f, 0.0f});
    // The shop must be open before its button can be tapped, so the test stops here if it is not.
    ASSERT_TRUE(GameObject::FindWithTag("Shop")) << "the tap on the node opens the shop";
    TapButton("MachineGunButton");
    ASSERT_TRUE(node->turret) << "the machine gun stands on the node";
    EXPECT_NE(node->turret->GetComponent<Turret>(), nullptr);
    EXPECT_EQ(PlayerStats::Money, money - 100.0f);
    // The manager's count goes up together with the turret on the node.
    EXPECT_EQ(Core::GameManager::Instance->turretCount, 1);
}

TEST_F(SurvivalBuildTest, AKilledZombiesXPSparksFlyToTheExperienceBarOnTheScreen) {
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    ASSERT_TRUE(engine->LoadSceneNow(4));
    engine->RunFor(1.0);
    ASSERT_TRUE(AnimateXPandMoney::instance);
    ASSERT_TRUE(Core::GameManager::Instance->slider);
    const engine::Transform* target = AnimateXPandMoney::instance->targetPosition[1].Get();
    ASSERT_NE(target, nullptr);
    const engine::Vector2 bar =
        Core::GameManager::Instance->slider->GetComponent<engine::RectTransform>()->screenRect().center();
    // The target's world x and y are compared directly with the bar's screen centre, so the target
    // has to be placed in screen coordinates.
    EXPECT_FLOAT_EQ(target->position().x, bar.x);
    EXPECT_FLOAT_EQ(target->position().y, bar.y);
}

}  // namespace
