// The frame's draw list: which renderers are in it, in which order, with which material and
// matrix, what is left out and reported, and that a warm build allocates nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldMatrix.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DrawItem;
using engine::DrawKind;
using engine::GameObject;
using engine::LogLevel;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;

// Fills small scenes with meshes, text, lines and particles, and checks the draw list that the
// RenderScene service makes from them. MakeMesh and MakeText create the common objects, Build
// refills the one shared list for a view, and Names turns its items into object names so that
// order and content can be compared as text. A build also leaves its mark on the renderers:
// isVisible tells whether the last one listed them. Items point at meshes and materials without
// copying them, so tests compare addresses.
class RenderSceneTest : public testsupport::EngineTest {
protected:
    // Without a mesh the object gets the shared cube. A null material is passed on as it is, which
    // the test for missing content relies on.
    MeshRenderer* MakeMesh(const std::string& name, const Vector3& position, std::shared_ptr<Material> material,
                           std::shared_ptr<engine::Mesh> mesh = nullptr) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<engine::MeshFilter>()->SetMesh(mesh ? mesh : cube);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
    engine::TextMesh* MakeText(const std::string& name, const Vector3& position, int sortingOrder) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* text = object->AddComponent<engine::TextMesh>();
        text->text = "12";
        text->sortingOrder = sortingOrder;
        return text;
    }
    // The default view looks from the origin; tests about culling pass one made from a camera.
    // Each call replaces what the list held before.
    void Build(const engine::RenderView& view = engine::RenderView()) {
        engine->Service<engine::RenderScene>().Build(view, list);
    }
    std::vector<std::string> Names(std::span<const DrawItem> items) const {
        std::vector<std::string> names;
        for (const DrawItem& item : items) names.push_back(item.renderer->name());
        return names;
    }

    // Sharing one mesh keeps differences in mesh out of the sorting, so the order comes from
    // material, queue and distance.
    std::shared_ptr<engine::Mesh> cube = engine::MeshFactory::CreateBox();
    // The list outlives a single build so that its storage can be used again by the next one.
    engine::DrawList list;
};

TEST_F(RenderSceneTest, OpaqueDrawsGroupByMaterialThenTransparentOnesGoBackToFront) {
    auto stone = std::make_shared<Material>("Standard", "Stone");
    auto metal = std::make_shared<Material>("Standard", "Metal");
    auto glass = std::make_shared<Material>("Legacy Shaders/Transparent/Diffuse", "Glass");
    auto early = std::make_shared<Material>("Standard", "Background");
    // The background queue must win over distance: at 90 units this is the farthest opaque object,
    // yet it has to be drawn first.
    early->SetRenderQueue(Material::kBackgroundQueue);
    // Created in a mixed order and at mixed distances from the eye at the origin.
    MakeMesh("metal far", {0, 0, 30}, metal);
    MakeMesh("stone near", {0, 0, 5}, stone);
    MakeMesh("glass near", {0, 0, 5}, glass);
    MakeMesh("metal near", {0, 0, 5}, metal);
    MakeMesh("glass far", {0, 0, 40}, glass);
    MakeMesh("stone far", {0, 0, 20}, stone);
    MakeMesh("sky", {0, 0, 90}, early);
    // The nearer text has the lower sorting order. By distance alone, the one at 10 would come
    // before the one at 3, so the expected order shows that the sorting order counts first.
    MakeText("pop-up 2", {0, 0, 10}, 2);
    MakeText("pop-up 1", {0, 0, 3}, 1);
    Build();
    // Within a material the nearer object comes first. Stone leads although a metal object was
    // created before it, so groups don't follow the order of the objects.
    EXPECT_EQ(Names(list.opaque()),
              (std::vector<std::string>{"sky", "stone near", "stone far", "metal near", "metal far"}));
    EXPECT_EQ(Names(list.transparent()), (std::vector<std::string>{"glass far", "glass near", "pop-up 1", "pop-up 2"}));
    EXPECT_EQ(list.transparent()[2].kind, DrawKind::Text);
    // The text was given no material and gets the shared default one, without a warning.
    EXPECT_EQ(list.transparent()[2].material, &Material::DefaultTextMaterial());
    EXPECT_EQ(list.opaque()[1].mesh, cube.get());
    EXPECT_EQ(list.opaque()[1].material, stone.get());
    // Column 3 of the matrix holds the translation, so this is the object's position with a w of
    // 1.
    EXPECT_EQ(list.opaque()[1].localToWorld[3], glm::vec4(0, 0, 5, 1));

    // Building again gives the same order.
    const std::vector<std::string> first = Names(list.items());
    Build();
    EXPECT_EQ(Names(list.items()), first);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RenderSceneTest, OnlyWhatTheCameraSeesIsListed) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto material = std::make_shared<Material>();
    struct Case {
        const char* name;
        Vector3 position;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},        {"behind", {0, 0, -10}, false},
        {"far left", {-100, 0, 10}, false}, {"edge of view", {9, 0, 10}, true},
        {"past far plane", {0, 0, 1200}, false},
    };
    std::vector<MeshRenderer*> renderers;
    // Renderers are kept in the order of the cases, so one index finds both the renderer and its
    // expected visibility.
    for (const Case& c : cases) renderers.push_back(MakeMesh(c.name, c.position, material));
    Build(engine::RenderView::FromCamera(*camera));
    for (std::size_t i = 0; i < renderers.size(); ++i)
        EXPECT_EQ(renderers[i]->isVisible(), cases[i].visible) << cases[i].name;
    EXPECT_EQ(Names(list.items()), (std::vector<std::string>{"ahead", "edge of view"}));

    // Turning the camera round shows what was behind.
    cameraObject->transform().SetEulerAngles({0, 180, 0});
    Build(engine::RenderView::FromCamera(*camera));
    EXPECT_EQ(Names(list.items()), (std::vector<std::string>{"behind"}));
}

TEST_F(RenderSceneTest, SwitchedOffAndDestroyedRenderersAreLeftOut) {
    auto material = std::make_shared<Material>();
    auto* off = MakeMesh("off", {0, 0, 5}, material);
    auto* hidden = MakeMesh("hidden", {0, 0, 5}, material);
    auto* gone = MakeMesh("gone", {0, 0, 5}, material);
    MakeMesh("shown", {0, 0, 5}, material);
    off->SetEnabled(false);
    hidden->gameObject().SetActive(false);
    engine::Object::Destroy(&gone->gameObject());
    // A frame runs between Destroy and Build, so the test asks nothing about a renderer during the
    // frame in which it is destroyed.
    Frame();
    Build();
    EXPECT_EQ(Names(list.items()), (std::vector<std::string>{"shown"}));
    // Switched-off renderers leave the scene's own register, not just the list, so a build never
    // has to look at them.
    EXPECT_EQ(engine->Service<engine::RenderScene>().rendererCount(), 1u);
    EXPECT_FALSE(off->isVisible());
    off->SetEnabled(true);
    hidden->gameObject().SetActive(true);
    Build();
    // Both come back by being enabled again, with no further setup; the destroyed one stays away,
    // which makes three.
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(RenderSceneTest, MissingContentIsReportedOnceAndDrawnSafely) {
    auto* noMaterial = MakeMesh("Pad", {0, 0, 5}, nullptr);
    // The mesh has no triangles but is not null, so MakeMesh keeps it and does not fall back to
    // the cube.
    auto* emptyMesh = MakeMesh("Hollow", {0, 0, 5}, std::make_shared<Material>(), std::make_shared<engine::Mesh>("Empty"));
    GameObject* bare = GameObject::Create("NoFilter");
    bare->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    auto* line = GameObject::Create("Beam")->AddComponent<engine::LineRenderer>();
    // Repeated builds would repeat the warnings if the scene did not remember what it had already
    // reported.
    for (int frame = 0; frame < 3; ++frame) Build();
    // A missing material still leaves something to draw, so Pad and Beam are listed. Hollow and
    // NoFilter have no geometry and are left out.
    ASSERT_EQ(list.size(), 2u);
    for (const DrawItem& item : list.items()) EXPECT_EQ(item.material, &Material::ErrorMaterial());
    EXPECT_EQ(Material::ErrorMaterial().color(), engine::Color::magenta);
    EXPECT_EQ(log.Count(LogLevel::Warning, "MeshRenderer on 'Pad' has no material for sub-mesh 0; drawn with the error material."), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "LineRenderer on 'Beam' has no material; drawn with the error material."), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MeshRenderer on 'Hollow' has an empty mesh"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MeshRenderer on 'NoFilter' has no MeshFilter"));
    // Four faults and four lines after three builds: this also proves that the two messages only
    // searched for above came once each.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(noMaterial->isVisible());
    EXPECT_FALSE(emptyMesh->isVisible());
    EXPECT_TRUE(line->isVisible());
}

TEST_F(RenderSceneTest, EverySubMeshIsDrawnWithItsMaterialOrTheLastOne) {
    auto mesh = engine::MeshFactory::CreateBox();
    // The indices are copied before the mesh is split, because they are handed out again to the
    // new sub-meshes.
    std::vector<std::uint32_t> all = mesh->triangles();
    mesh->SetSubMeshCount(3);
    // Twelve indices make four triangles for sub-mesh 0; the rest go to sub-mesh 2.
    mesh->SetTriangles({all.begin(), all.begin() + 12}, 0);
    mesh->SetTriangles({all.begin() + 12, all.end()}, 2);  // sub-mesh 1 stays empty
    auto body = std::make_shared<Material>("Standard", "Body");
    auto trim = std::make_shared<Material>("Standard", "Trim");
    auto* renderer = MakeMesh("Turret", {0, 0, 5}, body, mesh);
    // There are two materials for three sub-meshes. Sub-mesh 2 is past the end of the list and
    // takes the last entry, Trim. The empty sub-mesh 1 makes no item, hence two items in all.
    renderer->SetSharedMaterials({body, trim});
    Build();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.items()[0].subMesh, 0);
    EXPECT_EQ(list.items()[0].material, body.get());
    EXPECT_EQ(list.items()[1].subMesh, 2);
    EXPECT_EQ(list.items()[1].material, trim.get());

    // An empty slot keeps the later sub-meshes on their own materials.
    const auto materialOf = [this](int subMesh) -> const Material* {
        for (const DrawItem& item : list.items())
            if (item.subMesh == subMesh) return item.material;
        return nullptr;
    };
    // The null stands at the slot of the empty sub-mesh 1, so nothing is drawn with it. If empty
    // slots were dropped, Trim would move to slot 1 without changing its sub-mesh by the
    // last-entry rule, so the next case tests a null in front.
    renderer->SetSharedMaterials({body, nullptr, trim});
    Build();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(materialOf(0), body.get());
    EXPECT_EQ(materialOf(2), trim.get());
    // Slot 0 is null and not past the end, so the last-entry rule does not rescue it and the error
    // material is used. Sub-mesh 2 still falls back to Trim.
    renderer->SetSharedMaterials({nullptr, trim});
    Build();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(materialOf(0), &Material::ErrorMaterial());
    EXPECT_EQ(materialOf(2), trim.get());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MeshRenderer on 'Turret' has no material for sub-mesh 0"));
}

TEST_F(RenderSceneTest, LinesAndParticlesArePlacedInTheirOwnSpace) {
    GameObject* turret = GameObject::Create("Turret");
    turret->transform().SetPosition({3, 0, 8});
    auto* circle = turret->AddComponent<engine::LineRenderer>();
    circle->SetSharedMaterial(std::make_shared<Material>("Unlit/Color"));
    circle->useWorldSpace = false;
    auto* effect = turret->AddComponent<engine::ParticleSystem>();
    effect->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // Emit adds particles at once, so there is something to draw although no frame has run.
    effect->Emit(3);
    Build();
    ASSERT_EQ(list.size(), 2u);
    // These references point into the list and hold only until the next Build, so they are checked
    // before it.
    const DrawItem& line = list.opaque()[0];
    const DrawItem& sparks = list.transparent()[0];
    EXPECT_EQ(line.kind, DrawKind::Line);
    EXPECT_EQ(line.localToWorld, engine::LocalToWorldMatrix(turret->transform()));
    EXPECT_EQ(sparks.kind, DrawKind::Particles);
    // World particles already hold world positions. The object's matrix would shift them by (3, 0,
    // 8) a second time, so they get the identity.
    EXPECT_EQ(sparks.localToWorld, glm::mat4(1.0f));
    EXPECT_EQ(sparks.material, &Material::DefaultParticleMaterial());
    // A system without live particles gives no item, which leaves only the line.
    effect->Clear();
    Build();
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(RenderSceneTest, TheMatrixPlacesPointsAsTheTransformDoes) {
    GameObject* root = GameObject::Create("Root");
    root->transform().SetPosition({1, 2, 3});
    root->transform().SetEulerAngles({10, 70, -20});
    // The uneven scale above a turned child skews the result, which a single position, turn and
    // scale can't express. The matrix has to combine both levels in full.
    root->transform().SetLocalScale({2, 0.5f, 3});
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->transform().SetLocalPosition({-4, 1, 2});
    child->transform().SetLocalEulerAngles({0, -35, 15});
    child->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    const glm::mat4 matrix = engine::LocalToWorldMatrix(child->transform());
    // The origin checks the translation alone, the second point adds one axis, and the third uses
    // all three at once. The w of 1 is what lets the translation take effect.
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(-2, 5, 0.5f)}) {
        const Vector3 placed(matrix * glm::vec4(p, 1.0f));
        EXPECT_LT(engine::Distance(placed, child->transform().TransformPoint(p)), 1e-4f);
    }
}

TEST_F(RenderSceneTest, TextBoxesSitOnTheirAnchor) {
    using engine::TextAnchor;
    struct Case {
        TextAnchor anchor;
        float x;  // sign of the box centre's offset from the object
        float y;
    };
    // An anchor names the part of the box that sits on the object, so the centre lies the other
    // way: with UpperLeft the text runs right and down, giving +1 and -1.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 1, -1},  {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, -1, 1},
        {TextAnchor::UpperCenter, 0, -1}, {TextAnchor::MiddleRight, -1, 0}, {TextAnchor::LowerLeft, 1, 1},
    };
    auto* text = MakeText("Label", {0, 0, 10}, 0);
    text->text = "1234\n56";
    for (const Case& c : cases) {
        text->anchor = c.anchor;
        // The bounds are worked out from the current fields, so a changed anchor or font size
        // shows without a build in between.
        const engine::RenderBounds box = text->bounds();
        const Vector3 offset = box.center - Vector3(0, 0, 10);
        // The comparison acts as a factor of 0 or 1: an offset within rounding error counts as 0
        // whatever Sign returns for it, and a larger one keeps its sign.
        EXPECT_EQ(engine::Mathf::Sign(offset.x) * (std::abs(offset.x) > 1e-5f), c.x) << static_cast<int>(c.anchor);
        EXPECT_EQ(engine::Mathf::Sign(offset.y) * (std::abs(offset.y) > 1e-5f), c.y) << static_cast<int>(c.anchor);
        EXPECT_GT(box.extents.x, box.extents.y) << static_cast<int>(c.anchor);  // four characters wide, two lines
    }
    // Bigger characters make a bigger box; bad sizes are reported.
    const float width = text->bounds().extents.x;
    text->fontSize = 26;
    EXPECT_NEAR(text->bounds().extents.x, width * 2.0f, 1e-4f);
    // Both sizes are bad together, and one build must report each of them. The label is the only
    // renderer here, so leaving it out empties the list.
    text->fontSize = -3;
    text->characterSize = 0.0f;
    Build();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TextMesh on 'Label': font size -3"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TextMesh on 'Label': character size 0"));
}

TEST_F(RenderSceneTest, AWarmBuildAllocatesNothing) {
    auto material = std::make_shared<Material>();
    // The blocks spread over seven columns and depths from 0 to 49, so the build has real culling
    // and sorting to do.
    for (int i = 0; i < 50; ++i) MakeMesh("Block " + std::to_string(i), {static_cast<float>(i % 7), 0, static_cast<float>(i)}, material);
    MakeText("Number", {0, 1, 4}, 3);
    auto* sparks = GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    sparks->Emit(20);
    auto* beam = GameObject::Create("Beam")->AddComponent<engine::LineRenderer>();
    beam->SetSharedMaterial(material);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 5, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The first build may allocate while storage grows to the size of this scene; only the later
    // ones must not.
    Build(engine::RenderView::FromCamera(*camera));
    const std::size_t size = list.size();
    // Makes sure that the measured builds handle a full list, since an almost empty one would
    // prove little.
    ASSERT_GT(size, 40u);
    const testsupport::AllocationScope scope;
    // Making the view from the camera is part of the measured loop, so it must not allocate
    // either.
    for (int i = 0; i < 10; ++i) Build(engine::RenderView::FromCamera(*camera));
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(list.size(), size);
}

}  // namespace
