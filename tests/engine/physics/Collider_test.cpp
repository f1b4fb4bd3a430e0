// Colliders placed by their transforms: position, rotation and scale (the parent's too) shape
// what a query finds; bad designer values are reported once and replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds colliders on new objects, places them through their transforms and probes the result with
// Physics queries at points whose answer follows from simple arithmetic. The table test sends its
// build functions through one loop that checks a point within the shape and one past it, then
// destroys the hierarchy so that the next case starts with an empty origin. The other two tests
// run frames so that the physics sync meets negative, out-of-range or non-finite values, then
// check the captured log as well as what the queries find.
class ColliderTest : public testsupport::EngineTest {
protected:
    // A radius of 0 turns the overlap into a point test, so the cases can probe 0.05 to either
    // side of a surface.
    bool Touches(const Vector3& centre, float radius) { return !engine::Physics::OverlapSphere(centre, radius).empty(); }
};

struct PlacementCase {
    std::string name;
    std::function<void(GameObject&)> build;  // adds a collider and places the object
    Vector3 inside;                          // a probe point the shape reaches
    Vector3 outside;                         // a probe point just beyond it
};

TEST_F(ColliderTest, TheTransformPlacesTurnsAndScalesTheShape) {
    const std::vector<PlacementCase> cases = {
        {"sphere scaled by its largest axis",
         [](GameObject& o) {
             // The largest scale by size is 3, so the default radius of 0.5 becomes 1.5. The
             // probes lie along Z, whose own scale is -1, to show that the largest axis counts in
             // all directions.
             o.AddComponent<engine::SphereCollider>();
             o.transform().SetLocalScale({1, 3, -1});
         },
         {0, 0, 1.45f}, {0, 0, 1.55f}},
        {"sphere centre turned with the object",
         [](GameObject& o) {
             // The turn carries the centre from (0,1,0) to (0,0,1) and the position moves it to
             // (10,0,1), so the sphere ends at z = 1.5. The outside point is where the centre
             // would be without the turn.
             o.AddComponent<engine::SphereCollider>()->center = {0, 1, 0};
             o.transform().SetPosition({10, 0, 0});
             o.transform().SetRotation(engine::Euler(90, 0, 0));  // local up is world forward
         },
         {10, 0, 1.45f}, {10, 1, 0}},
        {"upright capsule reaches its full height",
         [](GameObject& o) {
             // The height includes the round ends: 4 reaches from -2 to 2.
             auto* c = o.AddComponent<engine::CapsuleCollider>();
             c->height = 4;
         },
         {0, 1.95f, 0}, {0, 2.05f, 0}},
        {"capsule lying along X",
         [](GameObject& o) {
             auto* c = o.AddComponent<engine::CapsuleCollider>();
             c->height = 4;
             c->direction = 0;
         },
         {1.95f, 0, 0}, {0, 1.95f, 0}},
        {"upright capsule laid down by its rotation",
         [](GameObject& o) {
             o.AddComponent<engine::CapsuleCollider>()->height = 4;
             o.transform().SetRotation(engine::Euler(0, 0, 90));
         },
         {-1.95f, 0, 0}, {0, 1.95f, 0}},
        {"capsule height scales along its axis, radius across it",
         [](GameObject& o) {
             // The height takes the Y scale, 2 * 3 = 6, so the top is at y = 3. The radius takes
             // the X scale of 2 rather than the Z scale of 1.
             o.AddComponent<engine::CapsuleCollider>();  // radius 0.5, height 2
             o.transform().SetLocalScale({2, 3, 1});     // radius 1, height 6
         },
         {0, 2.95f, 0}, {1.05f, 0, 0}},
        {"box turned 45 degrees about up",
         [](GameObject& o) {
             // The long axis now points along (0.71, 0, -0.71). The inside point is 1.91 along it,
             // short of the half length of 2; its mirror image is 1.91 across the box, whose half
             // width is 0.5. A turn the wrong way would swap the two answers.
             o.AddComponent<engine::BoxCollider>()->size = {4, 1, 1};
             o.transform().SetRotation(engine::Euler(0, 45, 0));
         },
         {1.35f, 0, -1.35f}, {1.35f, 0, 1.35f}},
        {"box scaled and moved by its parent",
         [](GameObject& o) {
             GameObject* parent = GameObject::Create("Parent");
             parent->transform().SetLocalScale({2, 1, 1});
             // With false the child keeps its local scale of 1, so the parent's 2 applies in full:
             // the centre lands at x = 2 and the box covers x from 1 to 3.
             o.transform().SetParent(&parent->transform(), false);
             o.transform().SetLocalPosition({1, 0, 0});
             o.AddComponent<engine::BoxCollider>();
         },
         {2.95f, 0, 0}, {3.05f, 0, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create(c.name);
        c.build(*object);
        EXPECT_TRUE(Touches(c.inside, 0.0f));
        EXPECT_FALSE(Touches(c.outside, 0.0f));
        // The root goes rather than the object, as one case adds a parent. It goes at once because
        // no frame runs between cases, and a leftover shape near the origin would answer the next
        // case's probes.
        engine::Object::DestroyImmediate(&object->transform().root().gameObject());
    }
}

TEST_F(ColliderTest, BadValuesAreReportedOnceAndReplaced) {
    // The three objects stand 20 units apart so that each probe below can reach only its own
    // shape.
    auto* sphere = GameObject::Create("Ball")->AddComponent<engine::SphereCollider>();
    sphere->radius = -2;
    auto* capsule = GameObject::Create("Pill")->AddComponent<engine::CapsuleCollider>();
    capsule->direction = 7;
    capsule->height = 6;
    capsule->transform().SetPosition({20, 0, 0});
    auto* box = GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    box->size = {-2, 2, 2};
    box->transform().SetPosition({40, 0, 0});
    // Several frames mean several syncs, giving a repeated warning the chance to show up in the
    // line count.
    Frame(3);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SphereCollider on 'Ball': radius -2 is negative"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CapsuleCollider on 'Pill': direction 7 is not 0 (X), 1 (Y) or 2 (Z)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BoxCollider on 'Crate': size (-2, 2, 2) has a negative edge"));
    EXPECT_EQ(log.Lines().size(), 3u) << "each is reported once, not at every sync";
    // The sign is dropped rather than the value: radius -2 acts as 2 and covers x = 1.9, which the
    // default 0.5 would not.
    EXPECT_TRUE(Touches({1.9f, 0, 0}, 0));
    EXPECT_TRUE(Touches({20, 2.9f, 0}, 0)) << "the capsule stands upright";
    // The edge of -2 counts as 2, so the box reaches x = 41.
    EXPECT_TRUE(Touches({40.9f, 0, 0}, 0));
}

TEST_F(ColliderTest, AShapeThatIsNotFiniteIsFoundByNothingUntilItIs) {
    auto* sphere = GameObject::Create("Lost")->AddComponent<engine::SphereCollider>();
    sphere->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    Frame();
    EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 0}, 1e6f).empty());
    // This ray passes through the origin, so it would also catch a shape that had been put back
    // there in place of the NaN position.
    EXPECT_FALSE(engine::Physics::Raycast(engine::Ray({0, 10, 0}, {0, -1, 0})));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Collider on 'Lost' has a position, rotation, scale or size that is not a finite number; it "
                        "is found by nothing until it is."),
              1);
    // A finite position is enough to bring the collider back; it is neither re-enabled nor added
    // again.
    sphere->transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
}

}  // namespace
