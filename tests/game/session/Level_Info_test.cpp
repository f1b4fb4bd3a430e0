// The level information: a level without a tutorial hides its tutorial panels and keeps the
// camera's first pan and first zoom from switching any.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "game/session/Level_Info.h"
#include "tests/game/session/SessionFixture.h"

namespace {

struct TutorialCase {
    const char* name;
    bool tutorial;
    bool camera;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure message.
void PrintTo(const TutorialCase& c, std::ostream* out) { *out << c.name; }

class LevelTutorialTest : public sessiontest::SessionTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(LevelTutorialTest, OnlyALevelWithATutorialKeepsItsPanelsAndTheCamerasSteps) {
    const TutorialCase c = GetParam();
    // Passing false leaves the camera's isfirstRun off, so no intro flight runs; the null case
    // covers a scene with no camera.
    CameraController* camera = c.camera ? MakeCamera(false) : nullptr;
    auto* info = engine::GameObject::Create("LevelInfo")->AddComponent<Level_Info>();
    info->Tutorial = c.tutorial;
    engine::GameObject* panel = engine::GameObject::Create("TutorialPanel");
    info->TutorialUI = {panel};
    // The flag and the panel list have to be set before this frame, since the checks below read
    // what the component did during it.
    Frame();
    EXPECT_EQ(panel->activeSelf(), c.tutorial);
    // Without a camera only the panel can be checked, and reading the keys would dereference null.
    if (!camera) return;
    EXPECT_EQ(camera->key_1, c.tutorial) << "the first-pan step";
    EXPECT_EQ(camera->key_2, c.tutorial) << "the first-zoom step";
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelTutorialTest,
                         ::testing::Values(TutorialCase{"NoTutorial", false, true},
                                           TutorialCase{"Tutorial", true, true},
                                           TutorialCase{"NoTutorialAndNoCamera", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
