// The turret shop: its price labels, buying for the node that opened it, the tutorial step, a
// second shop, and the panel closing itself after the scene starts.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/building/Shop_Area.h"
#include "tests/game/building/BuildingFixture.h"

namespace buildingtest {
namespace {

using ShopTest = BuildingTest;

// Tests the shop as a player meets it: tapping an empty node opens the panel for that node, and
// choosing a turret builds it there, charges its price and closes the panel. The fixture's five
// records have different prices, so the money left tells which turret was bought. Other tests
// cover the tutorial step, the camera hold, a second shop and the panel's own closing after the
// start. This helper finds a button by its object's name and gives null when there is no such
// object, so callers check it before pressing.
engine::Button* ShopButton(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

TEST_F(ShopTest, PriceLabelsShowTheBuildPrices) {
    Begin(0.0f);
    // The five prices differ, so two swapped labels would fail.
    EXPECT_EQ(shop->SetCostShopMachineGunText->text, "$ 100");
    EXPECT_EQ(shop->SetCostShopLaserText->text, "$ 110");
    EXPECT_EQ(shop->SetCostShop40mmText->text, "$ 120");
    EXPECT_EQ(shop->SetCostShopRocketText->text, "$ 130");
    EXPECT_EQ(shop->SetCostShopSlowText->text, "$ 140");
}

TEST_F(ShopTest, EachButtonBuildsItsTurretOnTheNodeThatOpenedTheShop) {
    struct Case {
        const char* button;
        float moneyAfter;
    };
    // Each amount is 1000 less the first-stage price of that button's record; the rocket, for
    // instance, leaves 1000 - 130 = 870.
    const Case cases[] = {{"MachineGunButton", 900.0f}, {"LaserButton", 890.0f}, {"Gun40mmButton", 880.0f},
                          {"RocketButton", 870.0f},     {"SlowButton", 860.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        Begin(1000.0f);
        node->OnMouseDown();
        ASSERT_NE(ShopButton(c.button), nullptr);
        ShopButton(c.button)->onClick.Invoke();
        EXPECT_TRUE(node->turret);
        EXPECT_FLOAT_EQ(PlayerStats::Money, c.moneyAfter);
        EXPECT_EQ(session->turretCount, 1);
        EXPECT_FALSE(shop->gameObject().activeSelf());
        // The choice stays stored in the build manager after the turret is placed.
        EXPECT_FALSE(manager->getTurretToBuild() == std::nullopt);
    }
}

TEST_F(ShopTest, UnaffordableTurretClosesTheShopAndStillRunsTheTutorial) {
    std::vector<engine::Ref<engine::GameObject>> examples;
    for (int i = 0; i < 4; ++i) examples.emplace_back(engine::GameObject::Create("Example" + std::to_string(i)));
    shop->exampleUI = examples;
    Begin(50.0f);
    // No frame runs after this, so any change to the countdown comes from the purchase and not
    // from time passing.
    session->countdown = 60.0f;
    node->OnMouseDown();
    shop->SelectMachineGunTurret();
    EXPECT_FALSE(node->turret);
    EXPECT_EQ(Banner(), "Not enough Money to Build Turret");
    EXPECT_FALSE(shop->gameObject().activeSelf());
    // The step hides the first three panels and shows the fourth, even though the purchase itself
    // failed for want of money.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(examples[i]->activeSelf()) << i;
    EXPECT_TRUE(examples[3]->activeSelf());
    EXPECT_FLOAT_EQ(session->countdown, 5.0f);
    EXPECT_FALSE(shop->key);

    // Once only: a later purchase hides the panels and leaves the countdown alone.
    session->countdown = 60.0f;
    // This time the purchase can succeed, so it proves that success does not start the step again.
    PlayerStats::Money = 1000.0f;
    node->OnMouseDown();
    shop->SelectMachineGunTurret();
    EXPECT_TRUE(node->turret);
    EXPECT_FALSE(examples[3]->activeSelf());
    EXPECT_FLOAT_EQ(session->countdown, 60.0f);
}

TEST_F(ShopTest, ThePanelFreezesTheCameraWhileItIsShown) {
    CameraController* camera = MakeCamera(false);
    Begin(1000.0f);
    // Waits out the closing at the scene's start, so that the hold on the camera seen next comes
    // from the tap.
    Frame(50);  // the panel has closed itself
    node->OnMouseDown();
    EXPECT_TRUE(camera->isShopOpen);
    shop->SelectMachineGunTurret();
    EXPECT_FALSE(camera->isShopOpen) << "the purchase closes the panel and frees the camera";
    node->OnMouseDown();
    EXPECT_FALSE(camera->isShopOpen) << "a built node selects its turret; the shop stays closed";
}

TEST_F(ShopTest, ChoosingForABuiltNodeSelectsItInstead) {
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    // Names the node directly, since tapping a built node would select it and never open the shop.
    // The money stays at 900, so the laser is not charged.
    shop->setNode(node);
    shop->SelectLasetTurret();
    EXPECT_EQ(manager->selectedNode, node);
    EXPECT_TRUE(panel->UI->activeSelf());
    EXPECT_FLOAT_EQ(PlayerStats::Money, 900.0f);
    EXPECT_EQ(session->turretCount, 1);
}

TEST_F(ShopTest, ChoosingWithoutANodeIsLoggedAndBuildsNothing) {
    Begin(1000.0f);
    shop->SelectRocketTurret();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ShopController: no node opened the shop; nothing is built."));
    EXPECT_FLOAT_EQ(PlayerStats::Money, 1000.0f);
}

TEST_F(ShopTest, SecondShopIsReportedAndNeverUsed) {
    engine::GameObject* extra = engine::GameObject::Create("SecondShop");
    // Carries the shop tag as well, so a node that looks the shop up by tag would have two
    // candidates.
    extra->SetTag("Shop");
    extra->AddComponent<ShopController>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one Shop Script in Scene"));
    EXPECT_EQ(ShopController::instance, shop);
    Begin(1000.0f);
    // Checked after the first frame, when the node holds its shop; it must be the one registered
    // first.
    EXPECT_EQ(node->ShopScripts, shop);
    EXPECT_EQ(node->ShopUI, &shop->gameObject());
}

TEST_F(ShopTest, PanelClosesItselfAfterTheSceneStartsAndThenAnimates) {
    auto* animator = shop->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Begin(0.0f);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(shop->gameObject().activeSelf());
    // Together with the frame inside Begin this makes 44 frames. Two more reach 46, about 1.53 s,
    // so the panel closes between these two checks.
    Frame(43);  // 1.47 s
    EXPECT_TRUE(shop->gameObject().activeSelf());
    Frame(2);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    // The animator is off during the wait and comes on only when the panel closes, ready for the
    // next opening.
    EXPECT_TRUE(animator->enabled());
}

}  // namespace
}  // namespace buildingtest
