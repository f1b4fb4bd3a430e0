// Camera projections: screen, viewport and world round trips, and rays through the screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

// Checks a camera's conversions against each other: a world point goes to screen coordinates and
// comes back, or becomes a ray that has to pass through it. MakeCamera gives each test a posed
// camera carrying the tag that Camera::main() looks for. The last test takes away the enabled
// state and the tag in turn to show that both are needed.
class CameraTest : public testsupport::EngineTest {
protected:
    engine::Camera* MakeCamera() {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0, 20, -10});
        object->transform().SetRotation(engine::Euler(60, 0, 0));
        return object->AddComponent<engine::Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenAndBackIsTheSamePoint) {
    engine::Camera* camera = MakeCamera();
    ASSERT_EQ(engine::Camera::main(), camera);
    for (const Vector3& world : {Vector3{0, 0, 0}, Vector3{5, 0, 3}, Vector3{-7, 2, 12}}) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // A positive z puts the point in front of the camera. The way back needs this depth too,
        // since x and y alone only fix a line through the screen.
        ASSERT_GT(screen.z, 0.0f);
        EXPECT_LT(engine::Distance(camera->ScreenToWorldPoint(screen), world), 1e-3f);
    }
    // The point the camera looks at lands in the middle of the 1280 x 720 screen.
    const Vector3 centre = camera->transform().position() + camera->transform().forward() * 15.0f;
    const Vector3 screen = camera->WorldToScreenPoint(centre);
    EXPECT_NEAR(screen.x, 640.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 360.0f, 1e-2f);
    EXPECT_NEAR(screen.z, 15.0f, 1e-3f);
}

TEST_F(CameraTest, ARayThroughAProjectedPointPassesThroughIt) {
    engine::Camera* camera = MakeCamera();
    // The camera already exists here, so both conversions must agree on the shape of a screen
    // resized after its creation.
    engine::Screen::SetSize(720, 1280);  // a phone held upright
    const Vector3 world{3, 0, 4};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    const Vector3 toPoint = world - ray.origin;
    // With a unit direction, the dot product is the distance along the ray to the spot nearest the
    // point.
    const Vector3 closest = ray.GetPoint(glm::dot(toPoint, ray.direction));
    EXPECT_LT(engine::Distance(closest, world), 1e-3f);
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                camera->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, ADisabledOrUntaggedCameraIsNotTheMainOne) {
    engine::Camera* camera = MakeCamera();
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    // Enabled again first, so the second null can only come from the tag.
    camera->SetEnabled(true);
    camera->gameObject().SetTag("Untagged");
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
