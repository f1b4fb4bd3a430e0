// Billboards face the camera after every frame; a particle effect restarts in a new colour.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/hud/LookAtCamera.h"
#include "game/hud/ParticleSystemControl.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Covers two separate components: LookAtCamera, which turns its object towards the one named "Main
// Camera", and ParticleSystemControl, which recolours the particle system on its own object. The
// billboard tests place a label and a camera, run a frame and compare directions in ExpectFacing.
// The camera is a plain object with the right name and no camera component, since only its
// position counts.
class LookAtCameraTest : public hudtest::HudTest {};

// The label's front (its -Z side) must point at the camera.
void ExpectFacing(const engine::Transform& label, const Vector3& camera) {
    const Vector3 toCamera = engine::Normalized(camera - label.position());
    const Vector3 front = -label.forward();
    EXPECT_NEAR(front.x, toCamera.x, 1e-4f);
    EXPECT_NEAR(front.y, toCamera.y, 1e-4f);
    EXPECT_NEAR(front.z, toCamera.z, 1e-4f);
    // The direction alone would also accept a label rolled about its line of sight, even one
    // upside down.
    EXPECT_GT(label.up().y, 0.0f) << "the label stays upright";
}

TEST_F(LookAtCameraTest, ABillboardFacesTheCameraAsBothMove) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0.0f, 20.0f, -15.0f});
    struct Case {
        Vector3 label;
        Vector3 camera;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 20, -15}},
        {{5, 1, 3}, {0, 20, -15}},
        {{-4, 0, 10}, {12, 8, 2}},
        {{0, 0, 0}, {0, 3, 30}},  // camera behind: the label turns round
    };
    GameObject* label = GameObject::Create("HealthBar");
    label->AddComponent<LookAtCamera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label.x << "," << c.label.y << "," << c.label.z);
        // Label and camera both move before the frame, so the turn has to be worked out again from
        // their present positions; one kept from the first row would fail in the second.
        label->transform().SetPosition(c.label);
        camera->transform().SetPosition(c.camera);
        Frame();
        ExpectFacing(label->transform(), c.camera);
    }
}

TEST_F(LookAtCameraTest, WithoutACameraTheBillboardWarnsAndKeepsItsTurn) {
    GameObject* label = GameObject::Create("Label");
    label->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    // The label starts with a turn of 30 degrees, so a billboard that fell back to no rotation
    // would be noticed.
    const engine::Quaternion before = label->transform().rotation();
    label->AddComponent<LookAtCamera>();
    Frame(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "found no \"Main Camera\""));
    EXPECT_EQ(label->transform().rotation(), before);
}

TEST_F(LookAtCameraTest, ParticleEffectsRestartInTheNewColour) {
    GameObject* effect = GameObject::Create("Sparks");
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    auto* control = effect->AddComponent<ParticleSystemControl>();
    Frame();
    control->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "RGBA(1.000, 0.500, 0.000, 1.000)"), 1);
    EXPECT_EQ(particles->main.startColor.color(), engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(particles->isPlaying()) << "switching it on again plays it";

    // Recolouring switches the object off and on again, so the case without particles must not
    // leave it switched off.
    auto* bare = GameObject::Create("NoParticles")->AddComponent<ParticleSystemControl>();
    bare->SetColor(engine::Color::red);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no particle system to recolour"));
    EXPECT_TRUE(bare->gameObject().activeSelf());
}

}  // namespace
