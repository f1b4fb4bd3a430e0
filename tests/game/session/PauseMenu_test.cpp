// The pause panel: it closes the building panels through the ground, and opens and closes all the
// same on a map without ground.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Time.h"
#include "game/map/GroundCheck.h"
#include "game/session/PauseMenu.h"
#include "tests/game/building/BuildingFixture.h"

namespace {

struct GroundCase {
    const char* name;
    bool ground;  // the map has ground with its handler
};

void PrintTo(const GroundCase& c, std::ostream* out) { *out << c.name; }

class PauseGroundTest : public buildingtest::BuildingTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(PauseGroundTest, PausingClosesTheBuildingPanelsWhereThereIsGround) {
    const GroundCase c = GetParam();
    if (c.ground) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetTag("Ground");
        ground->AddComponent<GroundCheck>();
    }
    auto* pause = engine::GameObject::Create("Pause")->AddComponent<PauseMenu>();
    pause->PauseUI = engine::GameObject::Create("PausePanel");
    Begin(1000.0f);
    engine->RunFor(1.0);  // the pause panel has looked for the ground
    node->BuildTurret(buildingtest::Record(100, 150, 200));
    manager->SelectNode(node);
    ASSERT_TRUE(panel->UI->activeSelf());

    pause->Toogle();

    EXPECT_TRUE(pause->PauseUI->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(panel->UI->activeSelf(), !c.ground) << "the node panel";
    EXPECT_EQ(manager->selectedNode == node, !c.ground) << "the selection";
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Ground not found."), !c.ground);
    pause->Toogle();
    EXPECT_FALSE(pause->PauseUI->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseGroundTest,
                         ::testing::Values(GroundCase{"WithGround", true}, GroundCase{"WithoutGround", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
