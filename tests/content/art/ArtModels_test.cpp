// The models made by code: sound meshes of the expected size, status icons told apart by shape,
// and turrets whose every type and stage looks its own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/art/CoreModel.h"
#include "content/art/EffectModels.h"
#include "content/art/GroundModel.h"
#include "content/art/ProjectileModel.h"
#include "content/art/PropModels.h"
#include "content/art/RankBadges.h"
#include "content/art/StatusIcons.h"
#include "content/art/TurretModel.h"
#include "content/art/WallModel.h"
#include "content/combat/TurretTemplates.h"
#include "content/combat/ZombieTemplates.h"
#include "content/map/RoadBlockWall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Turret.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using Type = Turret::TurretType;

// Meshes made by code are checked in two ways. A table of mesh makers is run case by case for
// faces, normals, size and sharing, and whole templates are instantiated and measured through
// their renderers, filters and colliders. Turret heads are compared across stages and across
// types, using this list of types and the stage names below. Meshes are fetched by walking named
// children, so those tests also depend on the child names in the templates.
constexpr Type kTypes[] = {Type::MachineGun, Type::Laser, Type::QuadGun, Type::Rocket, Type::Slow};
// Indexed by the stage number 0 to 2. The names appear only in case names and failure messages.
constexpr const char* kStages[] = {"Stage_1", "Stage_2", "Max"};

// The mesh is held as a function, not as a finished mesh, because the table is built when the
// tests are registered, before a fixture has set up an engine. Equal limits demand an exact size,
// as for the ground, apart from the small slack in the test.
struct MeshCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 smallest;  // the bounds' size lies between these, per axis
    Vector3 largest;
};

// GoogleTest finds this by argument type and prints the case by its name instead of a dump of its
// bytes.
void PrintTo(const MeshCase& model, std::ostream* out) { *out << model.name; }

// Fixed models are listed with their size limits, and the loops below add one case for each status
// icon, turret base and turret head.
std::vector<MeshCase> Models() {
    std::vector<MeshCase> cases{
        {"Core", content::CoreMesh, {4.0f, 3.0f, 4.0f}, {5.0f, 4.0f, 5.0f}},
        {"Ground", content::GroundMesh, {10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}},
        {"FreePad", [] { return content::PadMesh(0.5f); }, {3.0f, 0.5f, 3.0f}, {3.0f, 0.5f, 3.0f}},
        {"SelectedPad", [] { return content::PadMesh(0.8f); }, {3.0f, 0.8f, 3.0f}, {3.0f, 0.8f, 3.0f}},
        {"Wall", content::WallMesh, {4.4f, 1.8f, 0.8f}, {4.6f, 1.8f, 0.9f}},
        {"Pine", [] { return content::PropMesh(content::PropKind::Pine); }, {2.0f, 3.0f, 2.0f}, {3.0f, 4.0f, 3.0f}},
        {"RoundTree", [] { return content::PropMesh(content::PropKind::RoundTree); }, {2.0f, 2.5f, 2.0f},
         {3.0f, 3.5f, 3.0f}},
        {"Rock", [] { return content::PropMesh(content::PropKind::Rock); }, {1.2f, 0.5f, 1.0f}, {2.0f, 1.2f, 1.6f}},
        {"Fence", [] { return content::PropMesh(content::PropKind::Fence); }, {3.0f, 0.9f, 0.05f},
         {3.2f, 1.0f, 0.2f}},
        {"Rocket", content::RocketMesh, {0.15f, 0.15f, 0.5f}, {0.35f, 0.35f, 0.7f}},
        {"Tracer", content::TracerMesh, {0.08f, 0.08f, 0.35f}, {0.12f, 0.12f, 0.45f}},
        {"EffectRing", [] { return content::EffectRingMesh(4.0f); }, {7.9f, 0.0f, 7.9f}, {8.0f, 0.0f, 8.0f}},
        {"LightningBolt", content::LightningBoltMesh, {0.6f, 8.0f, 0.25f}, {0.8f, 8.2f, 0.4f}},
        {"LaserGlow", content::LaserGlowMesh, {0.22f, 0.22f, 0.22f}, {0.25f, 0.25f, 0.25f}},
        {"SilverBadge", [] { return content::RankBadgeMesh(content::RankBadge::Silver); }, {0.14f, 0.14f, 0.14f},
         {0.16f, 0.16f, 0.16f}},
        {"GoldBadge", [] { return content::RankBadgeMesh(content::RankBadge::Gold); }, {0.12f, 0.12f, 0.12f},
         {0.17f, 0.17f, 0.17f}},
        {"DiamondBadge", [] { return content::RankBadgeMesh(content::RankBadge::Diamond); }, {0.1f, 0.15f, 0.1f},
         {0.13f, 0.17f, 0.13f}},
        {"MuzzleFlash", content::MuzzleFlashMesh, {0.3f, 0.3f, 0.3f}, {0.45f, 0.45f, 0.45f}},
    };
    // The cast relies on the icon values running from 0 to the count without gaps.
    for (int icon = 0; icon < content::kStatusIconCount; ++icon) {
        const auto shape = static_cast<content::StatusIcon>(icon);
        // The shape is captured by value because the function is called long after this loop has
        // ended.
        cases.push_back({"Status" + content::StatusIconName(shape), [shape] { return content::StatusIconMesh(shape); },
                         {0.15f, 0.2f, 0.15f}, {0.3f, 0.3f, 0.3f}});
    }
    // Each stage adds one base and five heads, so the three stages give 18 cases. All heads share
    // one wide size range, since their shapes differ by type and stage.
    for (int stage = 0; stage < 3; ++stage) {
        cases.push_back({std::string("TurretBase") + kStages[stage], [stage] { return content::TurretBaseMesh(stage); },
                         {1.2f, 0.6f, 1.2f}, {1.8f, 0.8f, 1.8f}});
        for (Type type : kTypes)
            cases.push_back({std::string(Turret::NameOf(type)) + "Head" + kStages[stage],
                             [type, stage] { return content::TurretHeadMesh(type, stage); }, {0.3f, 0.3f, 0.3f},
                             {1.3f, 1.3f, 1.4f}});
    }
    return cases;
}

// The parameter interface is added to the engine fixture because TestWithParam brings its own Test
// base, and a fixture can have only one.
class ArtMeshTest : public testsupport::EngineTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(ArtMeshTest, ItHasFacesWithUnitNormalsAndTheExpectedSize) {
    const std::shared_ptr<Mesh> mesh = GetParam().make();
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->isEmpty());
    // Each vertex needs its own normal. The loop after this looks only at lengths and would not
    // notice a missing one.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    for (const Vector3& normal : mesh->normals()) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    const Vector3 size = mesh->bounds().size();
    for (int axis = 0; axis < 3; ++axis) {
        // The slack absorbs rounding, which matters where both limits are the same, such as the
        // pad's height of 0.5.
        EXPECT_GE(size[axis], GetParam().smallest[axis] - 1e-4f) << "axis " << axis;
        EXPECT_LE(size[axis], GetParam().largest[axis] + 1e-4f) << "axis " << axis;
    }
    // Compares pointers, not contents: a second call has to return the very same mesh object.
    EXPECT_EQ(GetParam().make(), mesh) << "built once per engine, then shared";
}

INSTANTIATE_TEST_SUITE_P(Models, ArtMeshTest, ::testing::ValuesIn(Models()),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

// What two meshes show differs: their vertices are not the same.
bool SameShape(const Mesh& a, const Mesh& b) { return a.vertices() == b.vertices(); }

// Goes down one named child per step, and the last object must carry a MeshFilter. A missing child
// throws, because a function that returns a reference cannot use ASSERT; GoogleTest reports the
// exception as a failure of the test.
const Mesh& MeshAt(const GameObject& root, std::initializer_list<const char*> path) {
    const engine::Transform* at = &root.transform();
    for (const char* name : path) {
        at = at->Find(name);
        if (!at) throw std::runtime_error(std::string("no child ") + name);
    }
    return *at->gameObject().GetComponent<engine::MeshFilter>()->mesh();
}

class ArtModelTest : public testsupport::EngineTest {
protected:
    // The size of what a model shows, over every renderer under it.
    static Vector3 ShownSize(const GameObject& model) {
        std::vector<engine::MeshRenderer*> renderers;
        model.GetComponentsInChildren(renderers);
        // Starts from the first renderer's box, since an empty box at the origin could stretch the
        // result. The model must therefore have at least one renderer.
        engine::RenderBounds shown = renderers.front()->bounds();
        for (const engine::MeshRenderer* renderer : renderers) shown.Encapsulate(renderer->bounds());
        return shown.size();
    }

    static int ShownTriangles(const GameObject& model) {
        std::vector<engine::MeshFilter*> filters;
        model.GetComponentsInChildren(filters);
        int triangles = 0;
        // Counted per filter, so a mesh used by two parts counts twice, as it is drawn twice.
        for (const engine::MeshFilter* filter : filters) triangles += filter->mesh()->triangleCount();
        return triangles;
    }
};

TEST_F(ArtModelTest, TheBigZombieIsTallerAndBulkierAndBothStayLowPoly) {
    GameObject* normal = engine::Instantiate(content::NormalZombie());
    GameObject* big = engine::Instantiate(content::BigZombie());
    const Vector3 normalSize = ShownSize(*normal);
    const Vector3 bigSize = ShownSize(*big);
    EXPECT_NEAR(normalSize.y, 1.8f, 0.2f);
    EXPECT_NEAR(bigSize.y, 2.6f, 0.3f);
    // The expected heights give a ratio of about 2.6 / 1.8 = 1.44. A normal zombie merely scaled
    // up would be 1.44 times as wide and would fail the factor of 1.6.
    EXPECT_GT(bigSize.x, normalSize.x * 1.6f) << "broader in the shoulders than its height alone makes it";
    EXPECT_LE(ShownTriangles(*normal), 400);
    EXPECT_LE(ShownTriangles(*big), 400);
}

TEST_F(ArtModelTest, TheFourStatusIconsOverAZombieHaveFourShapes) {
    GameObject* zombie = engine::Instantiate(content::NormalZombie());
    const char* names[] = {"Fire", "Ice", "Electricity", "BlueFire"};
    // Starting b after a compares each pair once: four icons give six pairs.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE(SameShape(MeshAt(*zombie, {"EnemyUI", "Status", names[a]}),
                                   MeshAt(*zombie, {"EnemyUI", "Status", names[b]})))
                << names[a] << " and " << names[b];
}

TEST_F(ArtModelTest, TheRoadBlockWallBlocksWhatItShows) {
    GameObject* wall = engine::Instantiate(content::RoadBlockWall());
    const auto* obstacle = wall->GetComponent<engine::NavMeshObstacle>();
    ASSERT_TRUE(obstacle);
    // The obstacle has to carve the navigation mesh, so that paths are planned around the wall.
    EXPECT_TRUE(obstacle->carving);
    const Vector3 shown = ShownSize(*wall);
    // The obstacle may differ from the visible wall by up to 0.15 on each axis.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(obstacle->size[axis], shown[axis], 0.15f) << "axis " << axis;
    // The collider and the obstacle must match exactly, so physics and navigation agree on the
    // wall's size.
    EXPECT_EQ(wall->GetComponent<engine::BoxCollider>()->size, obstacle->size);
}

// The look of the head a turret turns towards its target.
const Mesh& HeadOf(Type type, int stage) {
    // Each call creates another turret and leaves it in place, so the returned mesh reference does
    // not outlive the object that shows it.
    GameObject* turret = engine::Instantiate(content::TurretTemplate(type, stage));
    const engine::Transform* head = turret->GetComponent<Turret>()->partToRotate.Get();
    // The part that turns must be the direct child "Head", because the mesh is then looked up
    // beneath it. EXPECT is used since ASSERT does not compile in a function that returns a value.
    EXPECT_EQ(head, turret->transform().Find("Head"));
    return MeshAt(head->gameObject(), {"Housing"});
}

class TurretStagesTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Type> {};

TEST_P(TurretStagesTest, EachStageGainsParts) {
    // Compares stage 1 with 0 and stage 2 with 1. The count must rise strictly, so a stage that
    // only changes shape fails.
    for (int stage = 1; stage < 3; ++stage)
        EXPECT_GT(HeadOf(GetParam(), stage).triangleCount(), HeadOf(GetParam(), stage - 1).triangleCount())
            << kStages[stage] << " against " << kStages[stage - 1];
}

INSTANTIATE_TEST_SUITE_P(Types, TurretStagesTest, ::testing::ValuesIn(kTypes),
                         [](const auto& info) { return testsupport::CaseName(Turret::NameOf(info.param)); });

// The parameter is the stage, so types are compared only with others at the same stage.
class TurretTypesTest : public testsupport::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(TurretTypesTest, TheFiveTypesDiffer) {
    // Five types give ten pairs at each stage.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_FALSE(SameShape(HeadOf(kTypes[a], GetParam()), HeadOf(kTypes[b], GetParam())))
                << Turret::NameOf(kTypes[a]) << " and " << Turret::NameOf(kTypes[b]);
}

// Range leaves out its end, so the stages are 0, 1 and 2, which are also the valid indices of
// kStages.
INSTANTIATE_TEST_SUITE_P(Stages, TurretTypesTest, ::testing::Range(0, 3),
                         [](const auto& info) { return testsupport::CaseName(kStages[info.param]); });

}  // namespace
