// The node action panel: its labels per stage, and its upgrade and sell buttons.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/building/BuildingFixture.h"

namespace buildingtest {
namespace {

using NodeUITest = BuildingTest;

// Drives the node panel through the real build manager, node and session of the fixture, and reads
// the outcome from money, slot count, stage, banner and panel visibility. A test runs the first
// frame with Begin, which also sets the money, then builds a turret, selects its node and presses
// upgrade or sell. Placement is checked both in world space and on the screen. The expected money
// is the starting sum less each price paid, plus half the current stage's price on a sale.
TEST_F(NodeUITest, LabelsFollowTheStage) {
    struct Case {
        int upgrades;
        const char* upgradeCost;
        const char* sellAmount;
        bool interactable;
    };
    // The upgrade label shows the next stage's price, and the sell label half the current one,
    // rounded down. At stage 3 that is 201 / 2 = 100, and there is nothing left to buy, so the
    // button is off.
    const Case cases[] = {
        {0, "$150", "$50", true},
        {1, "$201", "$75", true},
        {2, "Max", "$100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "upgrades " << c.upgrades);
        // GoogleTest sets the fixture up once per test, so each further case needs a fresh scene
        // of its own. The last scene is left for the framework to tear down.
        TearDown();
        SetUp();
        Begin(10000.0f);
        node->BuildTurret(Record(100, 150, 201));
        if (c.upgrades >= 1) node->UpgradeTurret_Stage2();
        if (c.upgrades >= 2) node->UpgradeTurret_Stage3();
        if (c.upgrades == 0) panel->upgradeButton->interactable = false;  // a stage-1 node switches it back on
        node->OnMouseDown();
        EXPECT_TRUE(panel->UI->activeSelf());
        EXPECT_EQ(panel->UpgradeCostText->text, c.upgradeCost);
        EXPECT_EQ(panel->SellAmountText->text, c.sellAmount);
        EXPECT_EQ(panel->upgradeButton->interactable, c.interactable);
    }
}

TEST_F(NodeUITest, PanelAndArrowMoveToTheNode) {
    node->transform().SetPosition({6.0f, 0.0f, 3.0f});
    node->NodeUIOffset = {0.0f, 2.0f, -1.0f};
    node->positionOffset = {0.5f, 0.0f, 0.0f};
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    manager->SelectNode(node);
    // Node position plus NodeUIOffset: (6, 0, 3) + (0, 2, -1). The positionOffset must not show
    // here; it reaches only the arrow, whose x is 6 + 0.5.
    EXPECT_EQ(panel->transform().position(), engine::Vector3(6.0f, 2.0f, 2.0f));
    // The arrow rides 4 units above the panel and only takes the build position's x.
    EXPECT_EQ(panel->locationArrow->transform().position(), engine::Vector3(6.5f, 6.0f, 2.0f));
}

TEST_F(NodeUITest, ThePanelStaysJustAboveItsNodeOnScreenAndInsideIt) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 30.0f, -30.0f});
    eye->transform().LookAt({0.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    manager->SelectNode(node);
    // Captures by reference and projects again on each call, so it follows the camera after every
    // move below.
    const auto nodeOnScreen = [&] {
        const engine::Vector3 p = camera->WorldToScreenPoint(panel->transform().position());
        return engine::Vector2{p.x, p.y};
    };
    const engine::Rect first = panel->panelFrame->screenRect();
    // panelLift is in the frame's own units. The drawn height divided by sizeDelta.y gives the
    // scale to pixels, so a frame drawn at half size is lifted half as many pixels.
    EXPECT_NEAR(first.min().y - nodeOnScreen().y, panel->panelLift * first.height / panel->panelFrame->sizeDelta.y, 1.0f);
    EXPECT_NEAR(first.min().x + first.width * 0.5f, nodeOnScreen().x, 1.0f);

    eye->transform().SetPosition({-8.0f, 30.0f, -30.0f});  // the player pans the camera
    Frame();
    // The width from the first reading still serves, since the pan is sideways and only the
    // frame's place should change.
    EXPECT_NEAR(panel->panelFrame->screenRect().min().x + first.width * 0.5f, nodeOnScreen().x, 1.0f);

    eye->transform().SetPosition({-300.0f, 30.0f, -30.0f});  // the node far off to the right
    Frame();
    const engine::Rect pushed = panel->panelFrame->screenRect();
    // Only the horizontal edges are checked, with half a pixel left for rounding. The frame no
    // longer centres on the node here, because staying on the screen comes first.
    EXPECT_LE(pushed.max().x, static_cast<float>(engine::Screen::width()) + 0.5f) << "kept on the screen";
    EXPECT_GE(pushed.min().x, -0.5f);
}

TEST_F(NodeUITest, UpgradeButtonUpgradesAndCloses) {
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    manager->SelectNode(node);
    // Goes through the button's event rather than Upgrade(), so the wiring of the panel is tested
    // too. The money left is 1000 - 100 - 150 = 750.
    panel->upgradeButton->onClick.Invoke();
    EXPECT_EQ(node->UpgradeStage, "Stage_2");
    EXPECT_FLOAT_EQ(PlayerStats::Money, 750.0f);
    EXPECT_FALSE(panel->UI->activeSelf());
    EXPECT_FALSE(manager->selectedNode);
}

TEST_F(NodeUITest, FailedUpgradeStillClosesThePanel) {
    // Exactly the build price, so nothing is left for the upgrade that costs 150.
    Begin(100.0f);
    node->BuildTurret(Record(100, 150, 200));
    manager->SelectNode(node);
    panel->Upgrade();
    EXPECT_EQ(node->UpgradeStage, "Stage_1");
    EXPECT_FLOAT_EQ(PlayerStats::Money, 0.0f);
    EXPECT_EQ(Banner(), "Not enough Money to Upgrade Turret");
    EXPECT_FALSE(panel->UI->activeSelf());
    EXPECT_FALSE(manager->selectedNode);
}

TEST_F(NodeUITest, UpgradeAtMaxKeepsThePanelOpen) {
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    node->UpgradeTurret_Stage2();
    node->UpgradeTurret_Stage3();
    manager->SelectNode(node);
    // With no stage left the press changes nothing: the money stays at 1000 - 450 = 550 and the
    // node stays selected, unlike a refused purchase, which closes the panel.
    panel->Upgrade();
    EXPECT_EQ(node->UpgradeStage, "Max");
    EXPECT_FLOAT_EQ(PlayerStats::Money, 550.0f);
    EXPECT_TRUE(panel->UI->activeSelf());
    EXPECT_EQ(manager->selectedNode, node);
}

TEST_F(NodeUITest, FirstUpgradePressMovesTheTutorialOnce) {
    engine::GameObject* first = engine::GameObject::Create("Tutorial0");
    engine::GameObject* second = engine::GameObject::Create("Tutorial1");
    second->SetActive(false);
    panel->tutorialUI = {first, second};
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    manager->SelectNode(node);
    panel->Upgrade();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    // The cleared key marks the tutorial step as done.
    EXPECT_FALSE(panel->key);

    // Shown again by hand so that a second run of the step would be visible as hiding it. The node
    // must be selected anew because the first upgrade deselected it.
    first->SetActive(true);
    manager->SelectNode(node);
    panel->Upgrade();
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(NodeUITest, SellButtonRefundsAndFreesTheSlot) {
    Begin(300.0f, 0, 3);
    node->BuildTurret(Record(100, 150, 200));
    manager->SelectNode(node);
    EXPECT_EQ(session->turretCount, 1);
    // Pressing the named button covers its wiring as well. The money goes 300 - 100 + 50 = 250.
    engine::GameObject::Find("SellButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FLOAT_EQ(PlayerStats::Money, 250.0f);
    EXPECT_EQ(session->turretCount, 0);
    EXPECT_FALSE(node->turret);
    EXPECT_FALSE(panel->UI->activeSelf());
}

TEST_F(NodeUITest, SellWithoutTurretLeavesTheSlotsAlone) {
    Begin(300.0f, 1, 3);
    // The target is set directly, because tapping an empty node opens the shop instead of this
    // panel.
    panel->targetNode = node;
    panel->Sell();
    EXPECT_EQ(session->turretCount, 1);
    EXPECT_FLOAT_EQ(PlayerStats::Money, 300.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NodeUI: there is no turret to sell."));
}

TEST_F(NodeUITest, SlotCounterShowsTheSaleAndTheNextBuild) {
    Node* second = MakeNode("Node2");
    Node* third = MakeNode("Node3");
    Node* fourth = MakeNode("Node4");
    auto* counter = engine::GameObject::Create("Slots")->AddComponent<engine::Text>();
    session->turretLimitCountText = counter;
    Begin(1000.0f, 0, 3);
    // Fills all three slots, so the fourth build is refused for the limit although 700 is left.
    for (Node* pad : {node, second, third}) pad->BuildTurret(Record(100, 150, 200));
    fourth->BuildTurret(Record(100, 150, 200));
    EXPECT_EQ(Banner(), "Turret Limit Reached");
    EXPECT_FALSE(fourth->turret);
    manager->SelectNode(second);
    panel->Sell();
    // No frame runs between the sale and this check, so the sale itself must rewrite the label.
    EXPECT_EQ(counter->text, "2 / 3");
    fourth->BuildTurret(Record(100, 150, 200));
    EXPECT_TRUE(fourth->turret);
    EXPECT_EQ(counter->text, "3 / 3");
}

}  // namespace
}  // namespace buildingtest
