// The frame-rate control sets the rate the window aims for when it is created.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/shell/SystemController.h"
#include "tests/game/GameFixture.h"

namespace {

class SystemControllerTest : public gametest::GameTest {};

TEST_F(SystemControllerTest, CreatingItAimsAtThirtyFramesASecond) {
    ASSERT_NE(engine::Application::targetFrameRate(), 30);
    engine::GameObject::Create("SystemController")->AddComponent<SystemController>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

}  // namespace
