// The scene renderer on a real OpenGL context: small scenes built in the test, drawn, and read back
// pixel by pixel where the engine's camera projects them.
#include "backend/sdl_gl/SceneRenderer.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl_gl/GlSceneLight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "tests/backend/sdl_gl/GlTestContext.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using Rgba = gltest::GlContext::Rgba;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

std::shared_ptr<engine::Material> MaterialOf(const Color& color, const char* shader = "Standard") {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor(color);
    return material;
}

// Which colour a pixel mostly is.
bool Reddish(const Rgba& p) { return p.r > 60 && p.r > p.g * 2 && p.r > p.b * 2; }
bool Greenish(const Rgba& p) { return p.g > 60 && p.g > p.r * 2 && p.g > p.b * 2; }
bool Cyanish(const Rgba& p) { return p.g > 150 && p.b > 150 && p.r < 80; }
bool Yellowish(const Rgba& p) { return p.r > 150 && p.g > 150 && p.b < 80; }
int Brightness(const Rgba& p) { return p.r + p.g + p.b; }

class SceneDrawTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }

    engine::Camera& AddCamera(const Vector3& position, const Vector3& target) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition(position);
        object->transform().LookAt(target);
        camera = object->AddComponent<engine::Camera>();
        return *camera;
    }

    engine::GameObject& AddMesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                const Vector3& position, const Vector3& scale = {1.0f, 1.0f, 1.0f}) {
        engine::GameObject* object = engine::GameObject::Create(mesh->name);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale(scale);
        object->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return *object;
    }

    void AddGround(const Color& color = {0.2f, 0.6f, 0.2f, 1.0f}) {
        AddMesh(engine::MeshFactory::CreatePlane(40.0f, 40.0f, 1, 1), MaterialOf(color), {0.0f, 0.0f, 0.0f});
    }

    // Draws one frame and returns its figures.
    backend::DrawStats Render() {
        if (!initialised) {
            EXPECT_TRUE(renderer.Initialise());
            initialised = true;
        }
        backend::DrawStats stats;
        renderer.Draw(kWidth, kHeight, stats);
        return stats;
    }

    // The pixel where the engine's camera shows the world point.
    Rgba PixelAt(const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return gl.ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // How many pixels of the square of `radius` around the world point's pixel pass the test.
    template <typename Test>
    int PixelsAround(const Vector3& world, int radius, Test test) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        int count = 0;
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                if (test(gl.ReadPixel(static_cast<int>(screen.x) + x, static_cast<int>(screen.y) + y))) ++count;
        return count;
    }

    gltest::GlContext gl{kWidth, kHeight};
    backend::SceneRenderer renderer;
    bool initialised = false;
    engine::Camera* camera = nullptr;
};

// ---- where things show ---------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    Vector3 where;
};

class CubePlaceTest : public SceneDrawTest, public ::testing::WithParamInterface<PlaceCase> {};

// A small red cube on green ground shows red exactly where the camera projects its centre, so
// what the player sees is where taps land; the ground beside it shows green.
TEST_P(CubePlaceTest, ACubeShowsItsColourWhereTheCameraProjectsIt) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    AddGround();
    const Vector3 centre = GetParam().where;
    AddMesh(engine::MeshFactory::CreateBox(), MaterialOf({0.9f, 0.1f, 0.1f, 1.0f}), centre,
            {0.6f, 0.6f, 0.6f});
    Render();
    const Rgba cube = PixelAt(centre);
    EXPECT_TRUE(Reddish(cube)) << cube.r << " " << cube.g << " " << cube.b;
    const Rgba ground = PixelAt(centre + Vector3{0.0f, -centre.y, -1.5f});
    EXPECT_TRUE(Greenish(ground)) << ground.r << " " << ground.g << " " << ground.b;
}

INSTANTIATE_TEST_SUITE_P(Places, CubePlaceTest,
                         ::testing::Values(PlaceCase{"Centre", {0.0f, 0.3f, 0.0f}},
                                           PlaceCase{"Left", {-4.0f, 0.3f, 1.0f}},
                                           PlaceCase{"Right", {4.0f, 0.3f, 1.0f}},
                                           PlaceCase{"FarAndRaised", {2.0f, 1.5f, 6.0f}}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

// ---- instancing ----------------------------------------------------------------------------

TEST_F(SceneDrawTest, TwoHundredCubesOfOneMeshAndMaterialTakeAHandfulOfDrawCalls) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 30.0f, -25.0f}, {0.0f, 0.0f, 0.0f});
    AddGround();
    const auto mesh = engine::MeshFactory::CreateBox();
    const auto material = MaterialOf({0.9f, 0.1f, 0.1f, 1.0f});
    for (int i = 0; i < 200; ++i)
        AddMesh(mesh, material, {static_cast<float>(i % 20) - 10.0f, 0.5f, static_cast<float>(i / 20) * 1.5f - 7.0f},
                {0.5f, 0.5f, 0.5f});
    const backend::DrawStats stats = Render();
    // The ground and the cubes, in the shadow pass and in the frame.
    EXPECT_LE(stats.drawCalls, 4);
    EXPECT_GE(stats.triangles, 200 * mesh->triangleCount());
    EXPECT_TRUE(Reddish(PixelAt({0.0f, 0.5f, -7.0f + 1.5f * 4.0f})));
}

// Pads and zombies each get their own material when their colour changes; they still share a call.
TEST_F(SceneDrawTest, CubesThatDifferOnlyInColourShareADrawCallAndKeepTheirColours) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 12.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    const auto mesh = engine::MeshFactory::CreateBox();
    for (int i = 0; i < 10; ++i) {
        const Color color = i % 2 == 0 ? Color(0.9f, 0.1f, 0.1f, 1.0f) : Color(0.1f, 0.9f, 0.1f, 1.0f);
        AddMesh(mesh, MaterialOf(color), {static_cast<float>(i) * 1.5f - 7.0f, 0.0f, 0.0f});
    }
    const backend::DrawStats stats = Render();
    EXPECT_LE(stats.drawCalls, 2);  // the shadow pass and the frame
    EXPECT_TRUE(Reddish(PixelAt({-7.0f + 1.5f * 4.0f, 0.0f, 0.0f})));
    EXPECT_TRUE(Greenish(PixelAt({-7.0f + 1.5f * 5.0f, 0.0f, 0.0f})));
}

// ---- see-through things --------------------------------------------------------------------

struct BlendCase {
    const char* shader;
    int red, blue;  // the expected pixel where half-opaque red lies over opaque blue
};

class SeeThroughTest : public SceneDrawTest, public ::testing::WithParamInterface<BlendCase> {};

// A see-through quad in front of an opaque one is drawn after it and over it: mixed with it, or
// (the laser's additive look) added to it; beside it the opaque quad shows as it is.
TEST_P(SeeThroughTest, ASeeThroughQuadIsDrawnOverTheOpaqueOneBehindIt) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    // Made first, so the list would meet it first if see-through things were not held back.
    AddMesh(engine::MeshFactory::CreateQuad(2.0f, 2.0f), MaterialOf({1.0f, 0.0f, 0.0f, 0.5f}, GetParam().shader),
            {0.0f, 0.0f, 0.0f});
    AddMesh(engine::MeshFactory::CreateQuad(4.0f, 4.0f), MaterialOf({0.0f, 0.0f, 1.0f, 1.0f}, "Unlit/Color"),
            {0.0f, 0.0f, 1.0f});
    Render();
    const Rgba mixed = PixelAt({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(mixed.r, GetParam().red, 12);
    EXPECT_NEAR(mixed.b, GetParam().blue, 12);
    const Rgba behind = PixelAt({1.5f, 1.5f, 1.0f});
    EXPECT_NEAR(behind.b, 255, 4);
    EXPECT_LT(behind.r, 8);
}

INSTANTIATE_TEST_SUITE_P(Blends, SeeThroughTest,
                         ::testing::Values(BlendCase{"Unlit/Transparent", 128, 128},
                                           BlendCase{"Particles/Additive Unlit", 128, 255}),
                         [](const auto& info) { return testsupport::CaseName(info.param.shader); });

// A pad's highlight is a change of its material's colour; the next frame shows it.
TEST_F(SceneDrawTest, AMaterialsNewColourShowsInTheNextFrame) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    auto& pad = AddMesh(engine::MeshFactory::CreateBox(), MaterialOf({0.5f, 0.5f, 0.5f, 1.0f}), {0.0f, 0.0f, 0.0f});
    Render();
    ASSERT_FALSE(Greenish(PixelAt({0.0f, 0.0f, 0.0f})));
    pad.GetComponent<engine::MeshRenderer>()->material().SetColor(Color(0.1f, 0.9f, 0.1f, 1.0f));
    Render();
    EXPECT_TRUE(Greenish(PixelAt({0.0f, 0.0f, 0.0f})));
}

// ---- pictures ------------------------------------------------------------------------------

// The left half of the picture is green and the right half yellow; the quad shows it unmirrored.
TEST_F(SceneDrawTest, AMaterialsPictureIsShownTheRightWayRound) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    auto picture = std::make_shared<engine::Texture2D>(2, 1, "Halves");
    picture->filterMode = engine::FilterMode::Point;
    picture->SetPixel(0, 0, Color(0.0f, 1.0f, 0.0f, 1.0f));
    picture->SetPixel(1, 0, Color(1.0f, 1.0f, 0.0f, 1.0f));
    auto material = MaterialOf(Color::white, "Unlit/Texture");
    material->SetMainTexture(picture);
    AddMesh(engine::MeshFactory::CreateQuad(4.0f, 4.0f), material, {0.0f, 0.0f, 0.0f});
    Render();
    const Rgba left = PixelAt({-1.0f, 0.0f, 0.0f});
    const Rgba right = PixelAt({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Greenish(left)) << left.r << " " << left.g << " " << left.b;
    EXPECT_TRUE(Yellowish(right)) << right.r << " " << right.g << " " << right.b;
}

// ---- light ---------------------------------------------------------------------------------

struct LookCase {
    const char* name;
    const char* shader;
    Color color;
    Color glow;  // "_EmissionColor"; clear black for none
    Rgba expected;
};

class MaterialLookTest : public SceneDrawTest, public ::testing::WithParamInterface<LookCase> {};

// Surfaces that ignore the light show their colour as it is; a glow adds to whatever light falls.
TEST_P(MaterialLookTest, ACubeShowsItsMaterialsColourAndGlow) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    auto material = MaterialOf(GetParam().color, GetParam().shader);
    if (GetParam().glow.a > 0.0f) material->SetColor("_EmissionColor", GetParam().glow);
    AddMesh(engine::MeshFactory::CreateBox(), material, {0.0f, 0.0f, 0.0f});
    Render();
    const Rgba pixel = PixelAt({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(pixel.r, GetParam().expected.r, 3);
    EXPECT_NEAR(pixel.g, GetParam().expected.g, 3);
    EXPECT_NEAR(pixel.b, GetParam().expected.b, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, MaterialLookTest,
    ::testing::Values(LookCase{"Unlit", "Unlit/Color", {0.8f, 0.2f, 0.2f, 1.0f}, Color::clear, {204, 51, 51, 255}},
                      LookCase{"GlowOnBlack", "Standard", Color::black, {0.9f, 0.1f, 0.1f, 1.0f}, {230, 26, 26, 255}}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

// A slope squashed flat by its parent's scale faces up nearly as much as flat ground, and is lit so.
TEST_F(SceneDrawTest, ASlopeSquashedFlatIsLitLikeFlatGround) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 10.0f, -8.0f}, {0.0f, 0.0f, 0.0f});
    const auto grey = MaterialOf({0.6f, 0.6f, 0.6f, 1.0f});
    AddMesh(engine::MeshFactory::CreatePlane(3.0f, 3.0f, 1, 1), grey, {-2.0f, 0.0f, 0.0f});
    engine::GameObject* squash = engine::GameObject::Create("Squash");
    squash->transform().SetPosition({2.0f, 0.0f, 0.0f});
    squash->transform().SetLocalScale({1.0f, 0.05f, 1.0f});
    engine::GameObject& slope = AddMesh(engine::MeshFactory::CreatePlane(3.0f, 3.0f, 1, 1), grey, {2.0f, 0.0f, 0.0f});
    slope.transform().SetParent(&squash->transform());
    slope.transform().SetLocalEulerAngles({-45.0f, 0.0f, 0.0f});
    Render();
    const int flat = Brightness(PixelAt({-2.0f, 0.0f, 0.0f}));
    const int squashed = Brightness(PixelAt({2.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(squashed, flat, flat / 10);
}

struct ShadowCase {
    const char* name;
    bool groundReceivesShadows;
    bool cubeCastsShadows;
};

class ShadowTest : public SceneDrawTest, public ::testing::WithParamInterface<ShadowCase> {};

// The ground under a raised cube, away from the sun, is darker than open ground, unless the ground
// is set not to receive shadows or the cube not to cast them.
TEST_P(ShadowTest, TheGroundInACubesShadowIsDarkerThanOpenGround) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 20.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    AddGround({0.8f, 0.8f, 0.8f, 1.0f});
    engine::GameObject::Find("Plane")->GetComponent<engine::MeshRenderer>()->receiveShadows =
        GetParam().groundReceivesShadows;
    const Vector3 cube{-1.0f, 3.0f, 1.0f};
    AddMesh(engine::MeshFactory::CreateBox(), MaterialOf({0.8f, 0.8f, 0.8f, 1.0f}), cube, {1.5f, 1.5f, 1.5f})
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = GetParam().cubeCastsShadows;
    Render();
    // Down from the cube's centre, away from the sun, to the ground.
    const glm::vec3 towardsSun = backend::GlSceneLight::TowardsSun();
    const Vector3 shadow = cube - towardsSun * (cube.y / towardsSun.y);
    const int shaded = Brightness(PixelAt(shadow));
    const int open = Brightness(PixelAt({-shadow.x, 0.0f, -shadow.z}));
    if (GetParam().groundReceivesShadows && GetParam().cubeCastsShadows) {
        EXPECT_LT(shaded, open * 3 / 4) << "shadow " << shaded << ", open ground " << open;
    } else {
        EXPECT_NEAR(shaded, open, 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, ShadowTest,
                         ::testing::Values(ShadowCase{"Receiving", true, true}, ShadowCase{"NotReceiving", false, true},
                                           ShadowCase{"NotCast", true, false}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

// ---- lines, particles and texts ------------------------------------------------------------

TEST_F(SceneDrawTest, ALineShowsItsColourAlongItsPoints) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    AddGround({0.3f, 0.3f, 0.3f, 1.0f});
    engine::GameObject* object = engine::GameObject::Create("Beam");
    auto* line = object->AddComponent<engine::LineRenderer>();
    const Vector3 points[] = {{-3.0f, 0.5f, 0.0f}, {3.0f, 0.5f, 0.0f}};
    line->SetPositions(points);
    line->startWidth = line->endWidth = 0.6f;
    line->SetSharedMaterial(MaterialOf({0.0f, 1.0f, 1.0f, 1.0f}, "Transparent"));
    Render();
    for (const Vector3& p : {Vector3{-2.0f, 0.5f, 0.0f}, Vector3{0.0f, 0.5f, 0.0f}, Vector3{2.0f, 0.5f, 0.0f}}) {
        const Rgba pixel = PixelAt(p);
        EXPECT_TRUE(Cyanish(pixel)) << "at x " << p.x << ": " << pixel.r << " " << pixel.g << " " << pixel.b;
    }
}

// A range circle: a closed loop of points in its turret's own space, joined across the seam too.
TEST_F(SceneDrawTest, ARangeCircleIsClosedAndFollowsItsObject) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 12.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    AddGround({0.3f, 0.3f, 0.3f, 1.0f});
    engine::GameObject* turret = engine::GameObject::Create("Turret");
    turret->transform().SetPosition({1.0f, 0.0f, 0.0f});
    auto* ring = turret->AddComponent<engine::LineRenderer>();
    ring->useWorldSpace = false;
    ring->loop = true;
    constexpr int kPoints = 8;  // few points, so the seam is a long side
    std::vector<Vector3> points;
    for (int i = 0; i < kPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kPoints;
        points.push_back({3.0f * std::cos(angle), 0.1f, 3.0f * std::sin(angle)});
    }
    ring->SetPositions(points);
    ring->startWidth = ring->endWidth = 0.4f;
    ring->SetSharedMaterial(MaterialOf({0.0f, 1.0f, 1.0f, 1.0f}, "Transparent"));
    Render();
    const Vector3 seam = (points.front() + points.back()) * 0.5f + Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 side = (points[1] + points[2]) * 0.5f + Vector3{1.0f, 0.0f, 0.0f};
    for (const Vector3& p : {seam, side}) {
        const Rgba pixel = PixelAt(p);
        EXPECT_TRUE(Cyanish(pixel)) << "at " << p.x << ", " << p.z << ": " << pixel.r << " " << pixel.g << " " << pixel.b;
    }
}

TEST_F(SceneDrawTest, ParticlesShowTheirColour) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    AddGround({0.3f, 0.3f, 0.3f, 1.0f});
    engine::GameObject* object = engine::GameObject::Create("Sparks");
    object->transform().SetPosition({1.0f, 1.0f, 0.0f});
    auto* sparks = object->AddComponent<engine::ParticleSystem>();
    sparks->Stop();
    engine::Particle particle;
    particle.startSize = 1.5f;
    particle.startColor = Color(1.0f, 1.0f, 0.0f, 1.0f);
    particle.startLifetime = particle.remainingLifetime = 5.0f;
    sparks->SetParticles(&particle, 1);
    Render();
    EXPECT_GT(PixelsAround({1.0f, 1.0f, 0.0f}, 2, Yellowish), 20);
}

class SceneTextTest : public SceneDrawTest {
protected:
    void AddText(const char* words) {
        engine::GameObject* object = engine::GameObject::Create("Damage");
        object->transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto* text = object->AddComponent<engine::TextMesh>();
        text->text = words;
        text->characterSize = 1.0f;
        text->fontSize = 20;  // two units tall
        text->anchor = engine::TextAnchor::MiddleCenter;
        text->color = Color(1.0f, 1.0f, 0.0f, 1.0f);
    }
    int YellowPixelsOfText() { return PixelsAround({0.0f, 1.0f, 0.0f}, 12, Yellowish); }
};

TEST_F(SceneTextTest, ATextShowsItsColour) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 2.0f, -8.0f}, {0.0f, 1.0f, 0.0f});
    AddText("88");
    Render();
    EXPECT_GT(YellowPixelsOfText(), 40);
}

struct AnchorCase {
    engine::TextAnchor anchor;
    const char* name;
    int right, up;  // the quarter round the object's point that the text fills: +1 or -1 each way
};

class TextAnchorTest : public SceneTextTest, public ::testing::WithParamInterface<AnchorCase> {};

// The anchor is the point of the text block that sits at the object: an upper-left anchor puts the
// text to the right of and below the object, a lower-right one to its left and above it.
TEST_P(TextAnchorTest, TheTextLiesOnTheSideItsAnchorGives) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 1.0f, -8.0f}, {0.0f, 1.0f, 0.0f});
    AddText("88");
    engine::GameObject::Find("Damage")->GetComponent<engine::TextMesh>()->anchor = GetParam().anchor;
    Render();
    const Vector3 centre = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    int wanted = 0, other = 0;
    for (int y = -30; y <= 30; ++y) {
        for (int x = -30; x <= 30; ++x) {
            if (x == 0 || y == 0) continue;
            if (!Yellowish(gl.ReadPixel(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y))) continue;
            (x * GetParam().right > 0 && y * GetParam().up > 0 ? wanted : other)++;
        }
    }
    EXPECT_GT(wanted, 40);
    EXPECT_LT(other, wanted / 10);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorTest,
                         ::testing::Values(AnchorCase{engine::TextAnchor::UpperLeft, "UpperLeft", 1, -1},
                                           AnchorCase{engine::TextAnchor::LowerRight, "LowerRight", -1, 1}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

// A font file that is not a font leaves the texts as blocks, with a warning, and never a crash.
TEST_F(SceneTextTest, WithoutAUsableFontATextIsStillDrawnAndAWarningSaysSo) {
    GLTEST_REQUIRE_CONTEXT(gl);
    const std::filesystem::path notAFont = std::filesystem::temp_directory_path() / "scene-renderer-not-a-font.ttf";
    std::ofstream(notAFont) << "these bytes are no font";
    const char* before = std::getenv("CORE_DEFENSE_FONT");
    const std::string kept = before ? before : "";
    setenv("CORE_DEFENSE_FONT", notAFont.c_str(), 1);
    AddCamera({0.0f, 2.0f, -8.0f}, {0.0f, 1.0f, 0.0f});
    AddText("12");
    Render();
    if (before) setenv("CORE_DEFENSE_FONT", kept.c_str(), 1);
    else unsetenv("CORE_DEFENSE_FONT");
    std::filesystem::remove(notAFont);
    EXPECT_GT(YellowPixelsOfText(), 40);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "3D texts are drawn as blocks"));
}

// ---- steady frames -------------------------------------------------------------------------

// Once every mesh, picture and buffer is on the GPU, a frame of meshes, a line, particles and a text
// allocates nothing of its own (the engine's look-up of the main camera may allocate).
TEST_F(SceneTextTest, ASteadyFrameAllocatesNothing) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    AddGround();
    AddMesh(engine::MeshFactory::CreateBox(), MaterialOf(Color::red), {0.0f, 0.5f, 0.0f});
    auto* line = engine::GameObject::Create("Beam")->AddComponent<engine::LineRenderer>();
    line->SetSharedMaterial(MaterialOf(Color::cyan, "Particles/Additive"));
    auto* sparks = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    sparks->Emit(20);
    AddText("12");
    for (int i = 0; i < 5; ++i) Render();
    const testsupport::AllocationScope lookUp;
    ASSERT_NE(engine::Camera::main(), nullptr);
    const std::uint64_t cameraLookUp = lookUp.Count();
    const testsupport::AllocationScope frame;
    Render();
    EXPECT_EQ(frame.Count(), cameraLookUp);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ---- changes and stand-ins -----------------------------------------------------------------

// A selected pad swaps its mesh for the selected one; the next frame shows the swap.
TEST_F(SceneDrawTest, APadThatSwapsItsMeshShowsTheNewOne) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    const auto plain = engine::MeshFactory::CreateBox();
    const auto selected = engine::MeshFactory::CreateBox({1.4f, 1.4f, 1.4f});
    selected->SetColors(std::vector<Color>(selected->vertices().size(), Color(0.1f, 0.9f, 0.1f, 1.0f)));
    auto& pad = AddMesh(plain, MaterialOf(Color::white), {0.0f, 0.0f, 0.0f});
    Render();
    ASSERT_FALSE(Greenish(PixelAt({0.0f, 0.0f, 0.0f})));
    pad.GetComponent<engine::MeshFilter>()->SetMesh(selected);
    Render();
    EXPECT_TRUE(Greenish(PixelAt({0.0f, 0.0f, 0.0f})));
}

TEST_F(SceneDrawTest, AMeshThatChangesIsDrawnAsItIsNow) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddCamera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    AddGround();
    const auto mesh = engine::MeshFactory::CreateBox();
    AddMesh(mesh, MaterialOf(Color::white), {0.0f, 0.5f, 0.0f});
    Render();
    ASSERT_FALSE(Reddish(PixelAt({0.0f, 0.5f, 0.0f})));
    mesh->SetColors(std::vector<Color>(mesh->vertices().size(), Color(1.0f, 0.0f, 0.0f, 1.0f)));
    Render();
    EXPECT_TRUE(Reddish(PixelAt({0.0f, 0.5f, 0.0f})));
}

TEST_F(SceneDrawTest, AnEmptySceneShowsTheSky) {
    GLTEST_REQUIRE_CONTEXT(gl);
    Render();
    const Rgba sky = gl.ReadPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(sky.b, sky.r);  // a blue sky, not a black frame
    EXPECT_GT(sky.b, 100);
}

TEST_F(SceneDrawTest, AMissingCameraIsReportedOnceNotEveryFrame) {
    GLTEST_REQUIRE_CONTEXT(gl);
    AddGround();
    Render();
    Render();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Scene: there is no main camera; only the sky is drawn"), 1);
}

}  // namespace
