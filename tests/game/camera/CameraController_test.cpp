// The camera follows the player's drags inside the level's rectangle, zooms with two fingers or
// the wheel within its limits, and holds still while the shop is open or after the game is over.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/camera/CameraHeight.h"
#include "game/camera/SmoothDamp.h"
#include "tests/game/camera/CameraFixture.h"
#include "tests/support/CaseName.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The default screen is 1280 x 720: 64 pixels across is a twentieth of it, one world unit of
// pan; 72 pixels up is a tenth, two world units.
struct PanCase {
    const char* name;
    std::array<float, 2> boundsX;
    std::array<float, 2> boundsZ;
    Vector3 start;
    Vector2 from, to;
    Vector3 expected;
};

// Far outside what these cases reach, so a case using it on an axis tests the pan on that axis
// without the limit.
const std::array<float, 2> kWide{-50.0f, 50.0f};

// The camera moves against the drag, so the ground stays under the finger, and the result is cut
// to the limits. With a lowest x of -0.5, the pan of -1 from 0 ends at -0.5. From z 19.5 a drag of
// 72 pixels down would reach 21.5, and the limit of 20 stops it. Equal limits of 7.5 hold x fixed
// while z still goes from 10 to 12.
const PanCase kPanCases[] = {
    {"RightMovesTowardsMinusX", kWide, kWide, {0, 30, 0}, {640, 360}, {704, 360}, {-1, 30, 0}},
    {"UpMovesTowardsMinusZ", kWide, kWide, {0, 30, 0}, {640, 360}, {640, 432}, {0, 30, -2}},
    {"LeftAndDownTogether", kWide, kWide, {0, 30, 0}, {640, 360}, {576, 288}, {1, 30, 2}},
    {"StopsAtTheMinimumX", {-0.5f, 50.0f}, kWide, {0, 30, 0}, {640, 360}, {704, 360}, {-0.5f, 30, 0}},
    {"StopsAtTheMaximumZ", kWide, {3.2f, 20.0f}, {0, 30, 19.5f}, {640, 360}, {640, 288}, {0, 30, 20}},
    {"DefaultLimitsPinXAt7_5", {7.5f, 7.5f}, {3.2f, 20.0f}, {7.5f, 30, 10}, {640, 360}, {576, 288}, {7.5f, 30, 12}},
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }

// Pairs each of the six drags with both input kinds, since finger and mouse have to give the same
// pan.
class CameraPanTest : public cameratest::CameraTest,
                      public ::testing::WithParamInterface<std::tuple<PanCase, bool>> {};

TEST_P(CameraPanTest, ADragMovesTheCameraTheMapFollowsTheFinger) {
    const auto& [c, touch] = GetParam();
    CameraController& controller = PlaceCamera(c.start);
    controller.SetLevelDataToCamera(c.boundsX[0], c.boundsX[1], c.boundsZ[0], c.boundsZ[1]);
    engine::Input::SetTouchSupported(touch);
    Drag(touch, c.from, c.to);
    const Vector3 at = controller.transform().position();
    // No level storage is placed in this test, so there is no raised ground to ease over and y has
    // to stay where it started.
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPanTest, ::testing::Combine(::testing::ValuesIn(kPanCases), ::testing::Bool()),
                         [](const auto& info) {
                             return testsupport::CaseName(std::get<0>(info.param).name,
                                                          std::get<1>(info.param) ? "ByFinger" : "ByMouse");
                         });

// Finger gestures, one list of feed calls per frame, and where the camera ends up.
struct GestureCase {
    const char* name;
    // The calls in one entry reach the controller in the same frame, so two fingers can go down
    // together without a one-finger frame between.
    std::vector<std::function<void(engine::InputFeed&)>> frames;
    float expectedFieldOfView;
    Vector3 expectedPosition;
};

const Vector3 kStart{0, 30, 0};

std::vector<GestureCase> GestureCases() {
    using Feed = engine::InputFeed;
    // The spread starts at 80 pixels. Pinching to 79 would widen the view from 55 to 75, and the
    // limit cuts that to 65. The foreign finger travels 128 pixels, which would be two units had
    // it panned. In the last case the step from 80 to 80.25 just sets the new reference and the
    // step to 80.5 narrows the view by 5; counting both would give 45.
    return {
        // Finger 1 takes over from finger 0 without a fresh start of its own.
        {"AForeignFingerNeverPans",
         {[](Feed& f) { f.FingerDown(0, {640, 360}); },
          [](Feed& f) { f.FingerUp(0, {640, 360}); f.FingerDown(1, {640, 360}); },
          [](Feed& f) { f.FingerMove(1, {704, 360}); }, [](Feed& f) { f.FingerMove(1, {768, 360}); }},
         55.0f, kStart},
        {"TheFirstFingerPans",
         {[](Feed& f) { f.FingerDown(0, {640, 360}); }, [](Feed& f) { f.FingerMove(0, {704, 360}); }},
         55.0f, {-1, 30, 0}},
        // Each pixel of spread is 20 degrees narrower: a quarter pixel is 5.
        {"SpreadingNarrowsTheView",
         {[](Feed& f) { f.FingerDown(0, {600, 360}); f.FingerDown(1, {680, 360}); },
          [](Feed& f) { f.FingerMove(1, {680.25f, 360}); }},
         50.0f, kStart},
        {"PinchingWidensTheViewUpToItsLimit",
         {[](Feed& f) { f.FingerDown(0, {600, 360}); f.FingerDown(1, {680, 360}); },
          [](Feed& f) { f.FingerMove(1, {679, 360}); }},
         65.0f, kStart},
        // A third finger ends the pinch; the next two-finger frame only takes the positions.
        {"ThreeTouchesEndAPinch",
         {[](Feed& f) { f.FingerDown(0, {600, 360}); f.FingerDown(1, {680, 360}); },
          [](Feed& f) { f.FingerDown(2, {100, 100}); }, [](Feed& f) { f.FingerUp(2, {100, 100}); },
          [](Feed& f) { f.FingerMove(1, {680.25f, 360}); }},
         55.0f, kStart},
        {"APinchResumesAfterTheThirdFinger",
         {[](Feed& f) { f.FingerDown(0, {600, 360}); f.FingerDown(1, {680, 360}); },
          [](Feed& f) { f.FingerDown(2, {100, 100}); }, [](Feed& f) { f.FingerUp(2, {100, 100}); },
          [](Feed& f) { f.FingerMove(1, {680.25f, 360}); }, [](Feed& f) { f.FingerMove(1, {680.5f, 360}); }},
         50.0f, kStart},
    };
}

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class CameraGestureTest : public cameratest::CameraTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(CameraGestureTest, FingersPanAndPinchByTheirRules) {
    CameraController& controller = PlaceCamera(kStart);
    controller.SetLevelDataToCamera(-50.0f, 50.0f, -50.0f, 50.0f);
    for (const auto& frame : GetParam().frames) {
        frame(feed());
        Frame();
    }
    EXPECT_FLOAT_EQ(controller.cam->fieldOfView, GetParam().expectedFieldOfView);
    const Vector3 at = controller.transform().position();
    EXPECT_NEAR(at.x, GetParam().expectedPosition.x, 1e-4f);
    EXPECT_NEAR(at.z, GetParam().expectedPosition.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraGestureTest, ::testing::ValuesIn(GestureCases()),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

// The wheel: +0.1 a notch away from the player, 20 degrees per unit, within 45 to 65 degrees.
struct WheelCase {
    float startFieldOfView;
    float scroll;
    float expectedFieldOfView;
    // True for a scroll in either direction, even when the view is already at its limit; a scroll
    // of 0 does not count as a step.
    bool tutorialAdvances;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << "field of view " << c.startFieldOfView << ", scroll " << c.scroll;
}

class CameraWheelTest : public cameratest::CameraTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(CameraWheelTest, TheWheelZoomsWithinItsLimits) {
    const WheelCase& c = GetParam();
    CameraController& controller = PlaceCamera(kStart);
    engine::GameObject* panels[6];
    for (int index = 0; index < 6; ++index) {
        panels[index] = engine::GameObject::Create("TutorialStep" + std::to_string(index));
        // The tutorial starts on panel 0. A scroll hides it and shows panels 2 and 5; panels 1, 3
        // and 4 are not checked.
        panels[index]->SetActive(index == 0);
        controller.tutorialUI.emplace_back(panels[index]);
    }
    // PlaceCamera has set 55 itself, so the case's start must be written after it.
    controller.cam->fieldOfView = c.startFieldOfView;
    engine::Input::SetTouchSupported(false);
    Scroll(c.scroll);
    EXPECT_FLOAT_EQ(controller.cam->fieldOfView, c.expectedFieldOfView);
    // key_2 is true while this tutorial step is still to be done and goes false with the first
    // scroll that counts.
    EXPECT_EQ(controller.key_2, !c.tutorialAdvances);
    EXPECT_EQ(panels[0]->activeSelf(), !c.tutorialAdvances);
    EXPECT_EQ(panels[2]->activeSelf(), c.tutorialAdvances);
    EXPECT_EQ(panels[5]->activeSelf(), c.tutorialAdvances);
}

// The view is the start less 20 times the scroll, held within the limits: 55 - 2 = 53 and 55 + 4 =
// 59, but 46 - 2 = 44 becomes 45 and 64 + 2 = 66 becomes 65.
INSTANTIATE_TEST_SUITE_P(Cases, CameraWheelTest,
                         ::testing::Values(WheelCase{55, 0.1f, 53, true}, WheelCase{55, -0.2f, 59, true},
                                           WheelCase{46, 0.1f, 45, true}, WheelCase{64, -0.1f, 65, true},
                                           WheelCase{45, 0.1f, 45, true}, WheelCase{55, 0.0f, 55, false}),
                         [](const auto& info) {
                             return testsupport::CaseName("From", info.param.startFieldOfView, "By",
                                                          info.param.scroll);
                         });

// When the camera holds still whatever the player does.
struct FreezeCase {
    const char* name;
    std::function<void(CameraController&)> freeze;
    std::function<void(CameraController&)> thaw;  // null: it stays still for good
};

// Two of the freezes are flags on the controller and can be lifted. The game-over flag is static,
// belongs to no controller, and has a null thaw, which makes an empty function that the test reads
// as false.
std::vector<FreezeCase> FreezeCases() {
    return {
        {"TheShopIsOpen", [](CameraController& c) { c.isShopOpen = true; },
         [](CameraController& c) { c.isShopOpen = false; }},
        {"TheGameIsOver", [](CameraController&) { ::Core::GameManager::GameIsOver = true; }, nullptr},
        {"TheIntroOwnsTheCamera", [](CameraController& c) { c.isfirstRun = true; },
         [](CameraController& c) { c.isfirstRun = false; }},
    };
}

void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

class CameraFreezeTest : public cameratest::CameraTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(CameraFreezeTest, NoPanNoZoomNoHeightEasing) {
    // Level 4 lifts the camera 2 units over its raised ground.
    engine::GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>()->SetLevel(4);
    CameraController& controller = PlaceCamera(kStart);
    controller.SetLevelDataToCamera(-50.0f, 50.0f, -50.0f, 50.0f);
    engine::Input::SetTouchSupported(false);
    // The frame after the freeze lets the controller notice it. On game over it switches itself
    // off in that frame, which is why clearing the flag below brings nothing back.
    GetParam().freeze(controller);
    Frame();
    // Where the freeze found it: the height easing may have begun lifting it before.
    const engine::Vector3 frozenAt = controller.transform().position();
    ::Core::GameManager::GameIsOver = false;  // the controller has switched itself off for good
    // Unfrozen, this would pan x by -1, narrow the view by 2 degrees and give the height thirty
    // more frames to rise.
    Drag(false, {640, 360}, {704, 360});
    Scroll(0.1f);
    Frame(30);
    EXPECT_EQ(controller.transform().position(), frozenAt);
    EXPECT_FLOAT_EQ(controller.cam->fieldOfView, kStartFieldOfView);
    if (!GetParam().thaw) return;
    GetParam().thaw(controller);
    Drag(false, {640, 360}, {704, 360});
    Scroll(0.1f);
    // Directions are enough here: they prove that pan, height and zoom all work again, whatever
    // distance the easing has covered.
    EXPECT_LT(controller.transform().position().x, 0.0f);
    EXPECT_GT(controller.transform().position().y, kStart.y);
    EXPECT_LT(controller.cam->fieldOfView, kStartFieldOfView);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFreezeTest, ::testing::ValuesIn(FreezeCases()),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

class CameraControllerTest : public cameratest::CameraTest {};

TEST_F(CameraControllerTest, BeforeTheMarkersSecondTheCameraIgnoresTheWheel) {
    // Built by hand because PlaceCamera runs 32 frames, which is past the second after which the
    // markers are collected. Scroll runs one frame, so the controller is still waiting.
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->AddComponent<engine::Camera>()->fieldOfView = kStartFieldOfView;
    auto* controller = object->AddComponent<CameraController>();
    // Rules out the intro as the reason the wheel is ignored.
    controller->isfirstRun = false;
    engine::Input::SetTouchSupported(false);
    Scroll(0.1f);
    EXPECT_FALSE(controller->isInitialize);
    EXPECT_FLOAT_EQ(controller->cam->fieldOfView, kStartFieldOfView);
}

TEST_F(CameraControllerTest, ASecondControllerRemovesItsOwnObject) {
    CameraController& first = PlaceCamera(kStart);
    engine::GameObject* second = engine::GameObject::Create("Second Camera");
    second->AddComponent<engine::Camera>();
    second->AddComponent<CameraController>();
    // The duplicate is gone after one frame, and the first controller stays the instance; a later
    // one must not take its place.
    Frame();
    EXPECT_EQ(CameraController::instance, &first);
    EXPECT_EQ(engine::GameObject::Find("Second Camera"), nullptr);
}

// Height targets over raised ground; the limits on level 19 are strict.
struct HeightCase {
    int level;
    Vector3 position;
    // Empty when the level has no target height at all, which differs from a target equal to the
    // given base.
    std::optional<float> expected;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << "level " << c.level << " at " << c.position.x << ", " << c.position.z;
}

class CameraHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(CameraHeightTest, TheTargetHeightFollowsTheRaisedGround) {
    EXPECT_EQ(camera::TargetHeight(GetParam().level, GetParam().position, 10.0f), GetParam().expected);
}

// Pairs of positions straddle the edges, with a base height of 10. Level 4 rises by 2 from z -12
// on, level 10 by 1 from z 10, and level 17 by 2 from z 6, edge included. Level 19 sinks by 2 for
// x between 3 and 30 with z below 12, and a position on an edge keeps 10. Levels 1 and 20 give no
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraHeightTest,
    ::testing::Values(HeightCase{4, {0, 0, -12}, 12.0f}, HeightCase{4, {0, 0, -12.5f}, 10.0f},
                      HeightCase{10, {0, 0, 10}, 11.0f}, HeightCase{10, {0, 0, 9.9f}, 10.0f},
                      HeightCase{17, {0, 0, 6}, 12.0f}, HeightCase{17, {0, 0, 5.9f}, 10.0f},
                      HeightCase{19, {3.1f, 0, 11.9f}, 8.0f}, HeightCase{19, {3, 0, 0}, 10.0f},
                      HeightCase{19, {30, 0, 0}, 10.0f}, HeightCase{19, {10, 0, 12}, 10.0f},
                      HeightCase{1, {10, 0, 0}, std::nullopt}, HeightCase{20, {10, 0, 0}, std::nullopt}),
    [](const auto& info) {
        const Vector3& at = info.param.position;
        return testsupport::CaseName("Level", info.param.level, "At", at.x, "_", at.z);
    });

// The eased move closes in on its target and never passes it.
struct SmoothCase {
    const char* name;
    float start;
    float startVelocity;
    float expected;
    float expectedVelocity;
};

void PrintTo(const SmoothCase& c, std::ostream* os) { *os << c.name; }

class SmoothDampTest : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(SmoothDampTest, OneStepOfATenthOfASecondTowardsHeightOne) {
    // SmoothDamp reads this velocity and writes the new one back, so a caller has to keep it
    // between steps.
    Vector3 velocity{0.0f, GetParam().startVelocity, 0.0f};
    const Vector3 result = camera::SmoothDamp({0, GetParam().start, 0}, {0, 1, 0}, velocity, 1.0f, 0.1f);
    // Starting at speed 50, temp is (50 - 2) x 0.1 = 4.8, and 1 + (-1 + 4.8) / 1.22108 is about
    // 4.11. That lies past the target, so the result is set to 1 and the speed to 0.
    EXPECT_NEAR(result.y, GetParam().expected, 1e-4f);
    EXPECT_NEAR(velocity.y, GetParam().expectedVelocity, 1e-3f);
    EXPECT_EQ(result.x, 0.0f);
}

// From rest at 0: omega 2, x 0.2, factor 1 / 1.221080; change -1, temp -0.2.
INSTANTIATE_TEST_SUITE_P(Cases, SmoothDampTest,
                         ::testing::Values(SmoothCase{"FromRest", 0.0f, 0.0f, 1.0f - 1.2f / 1.22108f, 0.4f / 1.22108f},
                                           SmoothCase{"FastEnoughToPassStopsOnTarget", 0.0f, 50.0f, 1.0f, 0.0f},
                                           SmoothCase{"OnTargetStaysThere", 1.0f, 0.0f, 1.0f, 0.0f}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

}  // namespace
