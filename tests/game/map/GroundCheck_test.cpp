// The ground: a press on open ground closes the building panels and hides the range circles; the
// pads and the turret shop wait until the nodes have been collected, 0.2 s after the ground starts.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/map/GroundCheck.h"
#include "tests/game/building/BuildingFixture.h"

namespace {

struct PressCase {
    const char* name;
    double secondsAfterStart;  // when the ground is pressed
    bool nodesCollected;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class GroundPressTest : public buildingtest::BuildingTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GroundPressTest, ClosesWhatIsOpenAndThePadsOnlyOnceTheNodesAreCollected) {
    const PressCase c = GetParam();
    auto idle = std::make_shared<engine::Mesh>();
    auto chosen = std::make_shared<engine::Mesh>();
    engine::GameObject* groundObject = engine::GameObject::Create("Ground");
    groundObject->SetTag("Ground");
    auto* ground = groundObject->AddComponent<GroundCheck>();
    ground->Mesh = {idle};
    Node* empty = MakeNode("Node2");
    Begin(1000.0f);  // the ground starts in this frame
    const double started = engine::Time::timeAsDouble();
    node->BuildTurret(buildingtest::Record(100, 150, 200));
    engine->RunFor(c.secondsAfterStart - (engine::Time::timeAsDouble() - started));
    ASSERT_EQ(ground->isNodeReady, c.nodesCollected);

    // A built node selected with its range circle on, the shop open for the other, both pads lit.
    engine::LineRenderer* circle = node->turret->GetComponent<Turret>()->line.Get();
    ASSERT_NE(circle, nullptr);
    manager->SelectNode(node);
    circle->SetEnabled(true);
    shop->gameObject().SetActive(true);
    for (Node* pad : {node, empty}) pad->GetComponent<engine::MeshFilter>()->SetMesh(chosen);

    ground->OnMouseDown();

    EXPECT_FALSE(manager->selectedNode);
    EXPECT_FALSE(panel->UI->activeSelf()) << "the node panel is hidden";
    EXPECT_FALSE(circle->enabled()) << "the range circle is hidden";
    EXPECT_EQ(shop->gameObject().activeSelf(), !c.nodesCollected) << "the turret shop";
    for (Node* pad : {node, empty})
        EXPECT_EQ(pad->GetComponent<engine::MeshFilter>()->mesh(), c.nodesCollected ? idle : chosen)
            << pad->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundPressTest,
                         ::testing::Values(PressCase{"PressAfterATenthOfASecond", 0.1, false},
                                           PressCase{"PressAfterAThirdOfASecond", 0.3, true},
                                           PressCase{"PressAfterTwoSeconds", 2.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
