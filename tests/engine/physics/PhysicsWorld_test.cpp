// Sphere overlaps and ray casts through the physics world: result order, layer masks, switched-off
// colliders, moving colliders, agreement with a brute-force scan, bad input and steady-state cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerReceiver.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Vector3;

// Puts colliders into a running engine, queries them through Physics and compares the answers with
// hand-worked results or with BruteOverlap and BruteRaycast, which ask each collider's own shape
// in turn. Overlap results are compared as ordered lists, so a wrong order fails just as a missing
// collider does. Moves reach the queries through a sync, brought about by a frame, by
// SyncTransforms or by the first query of a phase, and the tests that move things depend on that
// order. The allocation tests do the same work beforehand, so that buffers have grown before
// counting starts.
class PhysicsWorldTest : public testsupport::EngineTest {
protected:
    // The position and layer are set before the component is added, so the collider is already in
    // its place and on its layer when it comes into being.
    template <class T = engine::SphereCollider>
    T* Make(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<T>();
    }
    // Keeps the order of the results, so a comparison of names also checks the order.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) names.push_back(c->name());
        return names;
    }
    engine::PhysicsWorld& world() { return engine->Service<engine::PhysicsWorld>(); }
};

TEST_F(PhysicsWorldTest, ResultsComeInCreationOrderWhateverTheirPlaceOrTheCellSize) {
    Collider* a = Make("A", {5, 0, 5});
    Make("B", {-5, 0, -5});
    Make("C", {0, 0, 0});
    Make("D", {5, 0, -5});
    a->SetEnabled(false);  // switched on again last: the order is still that of creation
    a->SetEnabled(true);
    // Enough colliders elsewhere that the grid, not a plain scan, answers most cell sizes.
    engine::RandomGenerator random(3);
    // The fillers sit on layer 9, which the query's mask leaves out. They load the grid without
    // appearing in the result, even where they fall inside the sphere.
    for (int i = 0; i < 300; ++i)
        Make("Filler", {random.Range(-50.0f, 50.0f), 0, random.Range(-50.0f, 50.0f)}, 9);

    // The sizes run from cells far smaller than the query, 40 across its width of 20 at size 0.5,
    // to one cell wider than the whole scene. The size is asserted because a refused one would
    // leave the previous size in use and test that twice.
    for (float cellSize : {0.5f, 2.0f, 4.0f, 16.0f, 1024.0f}) {
        SCOPED_TRACE(cellSize);
        ASSERT_TRUE(world().SetCellSize(cellSize));
        EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 10, ~(1 << 9))),
                  (std::vector<std::string>{"A", "B", "C", "D"}));
    }
}

TEST_F(PhysicsWorldTest, LayerMasksAndTheTriggerSettingChooseWhatIsFound) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Enemy"));
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Turret"));
    // All five stand within 1.5 units of the origin and the query radius is 3, so only the mask
    // and the trigger setting decide what is found.
    Make("Ground", {0, 0, 0}, 0);
    Make("Zombie", {1, 0, 0}, 8);
    Make("Tower", {0, 0, 1}, 9);
    Make("Top", {1, 0, 1}, 31);
    Make("Zone", {-1, 0, 0}, 8)->isTrigger = true;

    struct Case {
        std::string name;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> found;
    };
    // The expected names are in creation order, which is why Zone comes last wherever it appears.
    // Bit 31 is the sign bit of the int mask, so that case shows that a negative mask still
    // selects its layer.
    const std::vector<Case> cases = {
        {"every layer", LayerMask::kAllLayers, QueryTriggerInteraction::Collide, {"Ground", "Zombie", "Tower", "Top", "Zone"}},
        {"one named layer", LayerMask::GetMask({"Enemy"}), QueryTriggerInteraction::Collide, {"Zombie", "Zone"}},
        {"two named layers", LayerMask::GetMask({"Enemy", "Turret"}), QueryTriggerInteraction::Collide, {"Zombie", "Tower", "Zone"}},
        {"the last layer", 1 << 31, QueryTriggerInteraction::Collide, {"Top"}},
        {"no layer", 0, QueryTriggerInteraction::Collide, {}},
        {"triggers passed over", LayerMask::GetMask({"Enemy"}), QueryTriggerInteraction::Ignore, {"Zombie"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3, c.mask, c.triggers)), c.found);
    }
}

TEST_F(PhysicsWorldTest, SwitchedOffCollidersAndInactiveObjectsAreFoundByNothing) {
    struct Case {
        std::string name;
        std::function<void(Collider&, bool on)> set;
    };
    const std::vector<Case> cases = {
        {"collider switched off", [](Collider& c, bool on) { c.SetEnabled(on); }},
        {"object inactive", [](Collider& c, bool on) { c.gameObject().SetActive(on); }},
        {"parent inactive", [](Collider& c, bool on) { c.transform().parent()->gameObject().SetActive(on); }},
    };
    GameObject* parent = GameObject::Create("Parent");
    auto* box = Make<engine::BoxCollider>("Box", {0, 0, 0});
    // The third case reaches the parent through the box's transform, so the box must have one
    // before the loop starts.
    box->transform().SetParent(&parent->transform());
    const engine::Ray down({0, 10, 0}, {0, -1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Confirms that the previous case switched everything back on; otherwise the empty results
        // below would prove nothing.
        ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1).size(), 1u);
        c.set(*box, false);  // straight after a query: no sync in between
        EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
        EXPECT_FALSE(Physics::Raycast(down));
        // The frame brings a sync, which must not put the switched-off box back among the results.
        Frame();
        EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
        EXPECT_FALSE(Physics::Raycast(down));
        // Switching on must take effect without a frame too, for overlaps and rays alike.
        c.set(*box, true);
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1).size(), 1u);
        EXPECT_TRUE(Physics::Raycast(down));
    }
    // A destroyed collider is found until its object goes at the end of the frame.
    engine::Object::Destroy(&box->gameObject());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1).size(), 1u);
    Frame();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
    // The world must let go of the collider as well, not merely stop returning it.
    EXPECT_EQ(world().colliderCount(), 0);
}

TEST_F(PhysicsWorldTest, QueriesSeeMovesMadeBeforeTheCurrentPhaseOfTheFrame) {
    Collider* walker = Make("Walker", {0, 0, 0});
    walker->transform().SetPosition({50, 0, 0});  // placed right after being switched on
    // The first query of the phase syncs by itself, so the move from the origin to x = 50 is seen
    // although no frame has run.
    EXPECT_EQ(Physics::OverlapSphere({50, 0, 0}, 1).size(), 1u);
    Frame();
    walker->transform().SetPosition({100, 0, 0});  // moved between frames
    EXPECT_EQ(Physics::OverlapSphere({100, 0, 0}, 1).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({50, 0, 0}, 1).empty());

    // A move after a query in the same phase is seen from the next sync on.
    walker->transform().SetPosition({150, 0, 0});
    // The old place is expected here: the queries above have already synced this phase, so the
    // move to x = 150 waits for the explicit sync below.
    EXPECT_EQ(Physics::OverlapSphere({100, 0, 0}, 1).size(), 1u);
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphere({150, 0, 0}, 1).size(), 1u);
    // With this on, a query picks up moves made after an earlier query in the same phase, so no
    // SyncTransforms call is needed before the next check.
    world().autoSyncTransforms = true;
    walker->transform().SetPosition({200, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({200, 0, 0}, 1).size(), 1u);
}

// A collider whose transform chain and fields have not changed keeps the shape it had; any change
// to it, to a transform above it, or to its own fields is seen at the next sync.
struct BodyInATree {
    // The three form a chain, so a case can change any transform above the body. The members are
    // references to objects the test creates, so the struct must not be used after those objects
    // are gone.
    GameObject& grandparent;
    GameObject& parent;
    engine::CapsuleCollider& body;  // upright at the origin, radius 0.5, height 2
    GameObject& far;                // an empty object 100 units off
};

struct ShapeChangeCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits or underscores.
    const char* name;
    std::function<void(BodyInATree&)> change;
    // The check uses a sphere of radius 0.1, so the point must lie more than 0.1 outside the
    // original capsule. For example, x = 0.8 is 0.3 beyond its radius of 0.5.
    Vector3 nowAt;  // a point the body covers after the change, and not before it
};

class ShapeChangeTest : public testsupport::EngineTest, public ::testing::WithParamInterface<ShapeChangeCase> {};

TEST_P(ShapeChangeTest, TheNextSyncSeesIt) {
    GameObject* grandparent = GameObject::Create("Grandparent");
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetParent(&grandparent->transform());
    GameObject* bodyObject = GameObject::Create("Body");
    bodyObject->transform().SetParent(&parent->transform());
    auto* body = bodyObject->AddComponent<engine::CapsuleCollider>();
    GameObject* far = GameObject::Create("Far");
    far->transform().SetPosition({0, 0, 100});
    BodyInATree tree{*grandparent, *parent, *body, *far};
    // Lets the body settle into an unchanged state first. Without these frames the change might be
    // seen only because the collider is new, and a missed change check would go unnoticed.
    Frame(2);
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    const Vector3 nowAt = GetParam().nowAt;
    ASSERT_TRUE(Physics::OverlapSphere(nowAt, 0.1f).empty()) << "the case's point is covered before the change";

    GetParam().change(tree);
    // Needed because the queries above have already synced this phase; without it the change would
    // not be seen yet.
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphere(nowAt, 0.1f).size(), 1u);
    // With nothing changed since, this frame may reuse the kept shape, which must be the new one
    // and not the one from before the change.
    Frame();
    EXPECT_EQ(Physics::OverlapSphere(nowAt, 0.1f).size(), 1u) << "and it stays seen once nothing changes";
}

// Each point is free before the change and covered after it. Scaling by 3 lifts the capsule's top
// from y = 1 to y = 3, past 2.5. Turning it on its side, or setting its direction to 0, lays the
// half height of 1 along X, past 0.8, where the radius reached only 0.5. Reparenting with false
// keeps the local position of zero, so the body jumps to the far object at z = 100.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, ShapeChangeTest,
    ::testing::Values(
        ShapeChangeCase{"GrandparentMoved", [](BodyInATree& t) { t.grandparent.transform().SetPosition({10, 0, 0}); }, {10, 0, 0}},
        ShapeChangeCase{"ParentLocalPositionSet", [](BodyInATree& t) { t.parent.transform().SetLocalPosition({0, 0, 7}); }, {0, 0, 7}},
        ShapeChangeCase{"GrandparentScaled", [](BodyInATree& t) { t.grandparent.transform().SetLocalScale(Vector3(3.0f)); }, {0, 2.5f, 0}},
        ShapeChangeCase{"ParentTurnedOnItsSide", [](BodyInATree& t) { t.parent.transform().Rotate({0, 0, 90}); }, {0.8f, 0, 0}},
        ShapeChangeCase{"RadiusGrown", [](BodyInATree& t) { t.body.radius = 2.0f; }, {1.8f, 0, 0}},
        ShapeChangeCase{"CentreShifted", [](BodyInATree& t) { t.body.center = {0, 0, -4}; }, {0, 0, -4}},
        ShapeChangeCase{"LaidAlongX", [](BodyInATree& t) { t.body.direction = 0; }, {0.8f, 0, 0}},
        ShapeChangeCase{"ReparentedUnderAFarObject",
                        [](BodyInATree& t) { t.body.transform().SetParent(&t.far.transform(), false); }, {0, 0, 100}}),
    [](const ::testing::TestParamInfo<ShapeChangeCase>& info) { return std::string(info.param.name); });

// The colliders the grid should find, by looking at every one of them.
std::vector<Collider*> BruteOverlap(const std::vector<Collider*>& all, const Vector3& centre, float radius, int mask,
                                    QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    for (Collider* c : all) {
        // Filters on the live enabled state and layer, as the queries must, so a collider switched
        // off between two queries drops out of the expected list at once.
        if (!c->isActiveAndEnabled() || !LayerMask(mask).Contains(c->gameObject().layer())) continue;
        if (triggers == QueryTriggerInteraction::Ignore && c->isTrigger) continue;
        if (c->worldShape().OverlapsSphere(centre, radius)) found.push_back(c);
    }
    // Puts the list in the order the queries promise, whatever the order of `all`, so the caller
    // can compare the two lists directly.
    std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->creationOrder() < b->creationOrder(); });
    return found;
}

Collider* BruteRaycast(const std::vector<Collider*>& all, const engine::Ray& ray, float maxDistance, int mask,
                       float& bestDistance) {
    Collider* best = nullptr;
    // Stays infinite when nothing is hit, so the caller must check the returned pointer before
    // using the distance.
    bestDistance = std::numeric_limits<float>::infinity();
    for (Collider* c : all) {
        // Triggers are not filtered out here, and the caller leaves Physics::Raycast at its
        // default trigger setting to match.
        if (!c->isActiveAndEnabled() || !LayerMask(mask).Contains(c->gameObject().layer())) continue;
        float distance = 0;
        Vector3 normal{0.0f};
        // The strict comparison keeps the collider that comes first in `all` when two are hit at
        // the same distance.
        if (c->worldShape().Raycast(ray, maxDistance, distance, normal) && distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

TEST_F(PhysicsWorldTest, TheGridAgreesWithABruteForceScanWhileCollidersMoveSwitchAndChangeLayer) {
    engine::RandomGenerator random(5);
    auto spot = [&] { return Vector3(random.Range(-60.0f, 60.0f), random.Range(-2.0f, 2.0f), random.Range(-60.0f, 60.0f)); };
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        // The upper bound is exclusive, giving 0 to 19: eight values make a sphere, six a capsule
        // and six a box.
        const int kind = random.Range(0, 20);
        // Indexing an array of three with Range(0, 3) relies on that same exclusive bound.
        const int layer = std::array<int, 3>{0, 8, 9}[random.Range(0, 3)];
        Collider* c = nullptr;
        if (kind < 8) {
            auto* sphere = Make("Sphere", spot(), layer);
            sphere->radius = random.Range(0.2f, 2.0f);
            c = sphere;
        } else if (kind < 14) {
            auto* capsule = Make<engine::CapsuleCollider>("Capsule", spot(), layer);
            capsule->height = random.Range(0.5f, 6.0f);
            capsule->direction = random.Range(0, 3);
            c = capsule;
        } else {
            auto* box = Make<engine::BoxCollider>("Box", spot(), layer);
            // One box in six spans much of the map, as the ground or a wall would.
            box->size = kind == 19 ? Vector3(random.Range(40.0f, 150.0f), 0.5f, random.Range(5.0f, 60.0f))
                                   : Vector3(random.Range(0.2f, 5.0f), random.Range(0.2f, 5.0f), random.Range(0.2f, 5.0f));
            c = box;
        }
        c->transform().SetRotation(engine::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0));
        c->isTrigger = random.Range(0, 5) == 0;
        all.push_back(c);
    }
    int found = 0;
    int hits = 0;
    for (int round = 0; round < 8; ++round) {
        for (Collider* c : all) {
            // Of the 20 values, 0 to 5 nudge the collider, 6 moves it anywhere on the map, 7
            // switches it and 8 may change its layer. The other eleven leave it alone, so each
            // round mixes changed and unchanged colliders.
            const int change = random.Range(0, 20);
            if (change < 6) c->transform().Translate({random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f)});
            if (change == 6) c->transform().SetPosition(spot());
            if (change == 7) c->SetEnabled(!c->enabled());
            if (change == 8) c->gameObject().SetLayer(std::array<int, 3>{0, 8, 9}[random.Range(0, 3)]);
        }
        // Syncs the moves of this round before any comparison; the queries below run without a
        // frame between them.
        Frame();
        for (int q = 0; q < 40; ++q) {
            // Now and then a collider is switched between two queries, with no frame between.
            if (q % 8 == 7) {
                // Happens at q = 7, 15, 23, 31 and 39, so five times in each round the queries
                // must notice a switch without a new sync.
                Collider* c = all[static_cast<std::size_t>(random.Range(0, static_cast<int>(all.size())))];
                c->SetEnabled(!c->enabled());
            }
            const Vector3 centre = spot();
            const float radius = random.Range(0.0f, 20.0f);
            // Half the queries take all layers and half only layers 0 and 8, so colliders on layer
            // 9 must be left out of the latter.
            const int mask = random.Range(0, 2) == 0 ? LayerMask::kAllLayers : (1 << 8) | (1 << 0);
            const auto triggers = random.Range(0, 2) == 0 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
            const std::vector<Collider*> expected = BruteOverlap(all, centre, radius, mask, triggers);
            // Compares the pointers in order, so one missing, extra or misplaced collider fails
            // and the message names the query.
            ASSERT_EQ(Physics::OverlapSphere(centre, radius, mask, triggers), expected) << "round " << round << " query " << q;
            found += static_cast<int>(expected.size());

            // The start is raised by up to 30 and the direction mostly points down, so that many
            // rays cross the thin band where the colliders lie. A third of the rays have no limit
            // on their length.
            const Vector3 from = spot() + Vector3(0, random.Range(0.0f, 30.0f), 0);
            const engine::Ray ray(from, Vector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 0.2f), random.Range(-1.0f, 1.0f)));
            const float reach = random.Range(0, 3) == 0 ? Physics::kInfinity : random.Range(1.0f, 80.0f);
            float expectedDistance = 0;
            Collider* expectedHit = BruteRaycast(all, ray, reach, mask, expectedDistance);
            engine::RaycastHit hit;
            ASSERT_EQ(Physics::Raycast(ray, reach, mask, &hit), expectedHit != nullptr) << "round " << round << " ray " << q;
            // Without a hit there is nothing meaningful in `hit` to compare, and the expected
            // distance is infinite.
            if (!expectedHit) continue;
            EXPECT_EQ(hit.collider, expectedHit);
            EXPECT_FLOAT_EQ(hit.distance, expectedDistance);
            ++hits;
        }
    }
    // Guards against a test that passes by comparing empty results. There are 8 * 40 = 320
    // overlaps and as many rays, so this asks for more than three colliders per overlap on
    // average.
    EXPECT_GT(found, 1000) << "the queries found enough to compare";
    EXPECT_GT(hits, 100);
}

TEST_F(PhysicsWorldTest, AWorldOfThousandsGivesTheSameAnswersAsAScan) {
    // Past 4,096 colliders a query keeps track of the ranks it marked rather than read all back.
    engine::RandomGenerator random(13);
    std::vector<Collider*> all;
    for (int i = 0; i < 4500; ++i) all.push_back(Make("Zombie", {random.Range(0.0f, 200.0f), 0, random.Range(0.0f, 200.0f)}));
    // Kept far smaller than a typical result: 4,500 colliders on 200 by 200 units put about 220
    // within a radius of 25, so the larger queries have to cut their answer short.
    Collider* buffer[8] = {};
    for (int q = 0; q < 40; ++q) {
        const Vector3 centre{random.Range(0.0f, 200.0f), 0, random.Range(0.0f, 200.0f)};
        const float radius = random.Range(0.0f, 25.0f);
        const std::vector<Collider*> expected =
            BruteOverlap(all, centre, radius, LayerMask::kAllLayers, QueryTriggerInteraction::Collide);
        ASSERT_EQ(Physics::OverlapSphere(centre, radius), expected) << "query " << q;
        const int count = Physics::OverlapSphereNonAlloc(centre, radius, buffer, 8);
        // The count is what was written, not what was found, so it never passes the capacity of 8.
        ASSERT_EQ(count, std::min<int>(8, static_cast<int>(expected.size())));
        // A query that is cut short must keep the start of the full ordered list, not whichever
        // eight the search met first.
        EXPECT_TRUE(std::equal(buffer, buffer + count, expected.begin())) << "the earliest ones, query " << q;
    }
}

TEST_F(PhysicsWorldTest, AStrayColliderFarOffTheMapHidesNothing) {
    engine::RandomGenerator random(9);
    std::vector<Collider*> near;
    for (int i = 0; i < 60; ++i) near.push_back(Make("Near", {random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)}));
    // The coordinate is so large that neighbouring floats are 2 units apart, yet 3e7 itself is
    // exact, so the probes below that use the same value meet the centre of the stray.
    Collider* stray = Make("Stray", {3e7f, 0, -3e7f});
    for (int q = 0; q < 30; ++q) {
        const Vector3 centre{random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)};
        const float radius = random.Range(0.0f, 8.0f);
        // The scan is given only the near colliders. The stray is out of reach of these spheres,
        // so leaving it out also checks that it does not turn up near the origin.
        EXPECT_EQ(Physics::OverlapSphere(centre, radius), BruteOverlap(near, centre, radius, LayerMask::kAllLayers,
                                                                       QueryTriggerInteraction::Collide));
    }
    EXPECT_EQ(Physics::OverlapSphere({3e7f, 0, -3e7f}, 1), std::vector<Collider*>{stray});
    engine::RaycastHit hit;
    // A ray has to reach the far collider as well as an overlap does. It starts 100 units above
    // it, at the same X and Z.
    ASSERT_TRUE(Physics::Raycast(engine::Ray({3e7f, 100, -3e7f}, {0, -1, 0}), Physics::kInfinity, LayerMask::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, stray);
}

TEST_F(PhysicsWorldTest, RaycastFindsTheNearestHitOnTheMaskedLayers) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Enemy"));
    // The first box in the ray's path is on the layer that the default mask leaves out, so a mask
    // that was not applied would show up as a hit on this box.
    Make<engine::BoxCollider>("Unseen", {0, 0, 5}, LayerMask::NameToLayer("Ignore Raycast"));
    Make<engine::BoxCollider>("Near", {0, 0, 10}, 0);
    Make<engine::BoxCollider>("Enemy", {0, 0, 20}, 8);
    Make<engine::BoxCollider>("Zone", {0, 0, 30}, 4)->isTrigger = true;
    // The ray runs through the middle of the unit boxes, so each is met half a unit before its
    // centre: the one at z = 10 at a distance of 9.5.
    const engine::Ray ahead({0, 0, 0}, {0, 0, 1});

    struct Case {
        std::string name;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        std::string hit;  // empty: nothing is hit
        float distance;
    };
    // The reach of 9 ends half a unit short of Near, so nothing is hit. The last two cases differ
    // only in the trigger setting, which shows that it alone decides whether Zone counts.
    const std::vector<Case> cases = {
        {"defaults pass over Ignore Raycast", Physics::kInfinity, LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide, "Near", 9.5f},
        {"every layer", Physics::kInfinity, LayerMask::kAllLayers, QueryTriggerInteraction::Collide, "Unseen", 4.5f},
        {"one layer", Physics::kInfinity, 1 << 8, QueryTriggerInteraction::Collide, "Enemy", 19.5f},
        {"too short", 9.0f, LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide, "", 0},
        {"a trigger is hit", Physics::kInfinity, 1 << 4, QueryTriggerInteraction::Collide, "Zone", 29.5f},
        {"unless triggers are passed over", Physics::kInfinity, 1 << 4, QueryTriggerInteraction::Ignore, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(ahead, c.maxDistance, c.mask, &hit, c.triggers), !c.hit.empty());
        if (c.hit.empty()) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
        EXPECT_EQ(hit.point, Vector3(0, 0, c.distance));
        // The normal points out of the face that was hit, back towards the start of the ray.
        EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    }
}

TEST_F(PhysicsWorldTest, BadQueriesAreLoggedOnceAndFindNothing) {
    // Lies in the path of the rays and around the queries' centre, so a bad value that was quietly
    // accepted or corrected could find it and fail the check for 0.
    Make("Here", {0, 0, 0});
    Collider* buffer[4] = {};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        std::function<int()> query;  // what it found
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"negative radius", [] { return static_cast<int>(Physics::OverlapSphere({0, 0, 0}, -1).size()); },
         "Physics.OverlapSphere: radius -1 is not a finite number >= 0; nothing is found."},
        {"centre not a number", [&] { return Physics::OverlapSphereNonAlloc({nan, 0, 0}, 1, buffer, 4); },
         "Physics.OverlapSphere: the centre is not a finite position"},
        {"no buffer", [] { return Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, nullptr, 4); },
         "Physics.OverlapSphereNonAlloc: no results buffer; nothing is written."},
        {"negative capacity", [&] { return Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, buffer, -1); }, "capacity -1 is negative"},
        {"no direction", [] { return static_cast<int>(Physics::Raycast(engine::Ray({0, 5, 0}, {0, 0, 0}))); },
         "Physics.Raycast: the ray needs a finite origin and a direction"},
        {"negative reach", [] { return static_cast<int>(Physics::Raycast(engine::Ray({0, 5, 0}, {0, -1, 0}), -2)); },
         "Physics.Raycast: maxDistance -2 is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query(), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    }
    const std::size_t lines = log.Lines().size();
    // Repeats the same bad calls; the number of log lines must stay as it was after the first
    // round.
    for (const Case& c : cases) c.query();
    EXPECT_EQ(log.Lines().size(), lines) << "a turret asking every step does not flood the log";
    // A capacity of 0 is a valid (empty) buffer, not an error.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, nullptr, 0), 0);

    // Sets a known size first, so that the refusal of 0 can be shown to keep 4 rather than return
    // to some default.
    ASSERT_TRUE(world().SetCellSize(4.0f));
    EXPECT_FALSE(world().SetCellSize(0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PhysicsWorld: cell size 0 is outside 0.25 to 1024; it stays 4."));
    EXPECT_EQ(world().cellSize(), 4.0f);
}

// Sits on the same object as the trigger and counts its contacts. It only raises two integers, so
// it adds no allocation of its own to the counted steps.
class Counter : public engine::Component, public engine::TriggerReceiver {
public:
    int enters = 0;
    int exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(PhysicsWorldTest, NonAllocQueriesFillTheEarliestAndASteadyStepAllocatesNothing) {
    auto* core = Make("Core", {0, 0, 0});
    core->radius = 3;
    core->isTrigger = true;
    Counter* counter = core->gameObject().AddComponent<Counter>();
    std::vector<Collider*> zombies;
    // Makes a grid of 20 by 10 with x from -10 to 9 and z from -5 to 4. The division i / 20 is
    // done in integers on purpose, to give the row.
    for (int i = 0; i < 200; ++i) zombies.push_back(Make<engine::CapsuleCollider>("Zombie", {i % 20 - 10.0f, 0, i / 20 - 5.0f}));

    Collider* firstFour[4] = {};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 100, firstFour, 4), 4);
    // The Core was created first, so it leads, followed by the first three zombies, although many
    // others stand closer to the centre.
    EXPECT_EQ(std::vector<Collider*>(firstFour, firstFour + 4), (std::vector<Collider*>{core, zombies[0], zombies[1], zombies[2]}));

    // Zombies step back and forth across the Core's reach, so contacts start and end every step.
    engine::PhysicsWorld& physics = world();
    Collider* buffer[256] = {};
    engine::RaycastHit hit;
    auto step = [&](int n) {
        // Even steps move the crowd by 4 and odd steps move it back. A zombie at (-6, 0, 0) is
        // outside the Core's radius of 3, comes inside at x = -2, and leaves again on the next
        // step.
        const float shift = n % 2 == 0 ? 4.0f : -4.0f;
        for (Collider* z : zombies) z->transform().Translate({shift, 0, 0});
        for (int q = 0; q < 50; ++q) Physics::OverlapSphereNonAlloc({q - 25.0f, 0, 0}, 15, buffer, 256);
        Physics::Raycast(engine::Ray({0, 10, 0}, {0, -1, 0}), 100, LayerMask::kAllLayers, &hit);
        // Called directly rather than through a frame, so the allocation count covers the physics
        // work and not the rest of the engine.
        physics.OnFixedStep();
    };
    for (int n = 0; n < 10; ++n) step(n);  // buffers grow to their steady size
    const int entersBefore = counter->enters;
    const testsupport::AllocationScope scope;
    // Starts at an even number so that the back and forth carries on from the warm-up, which left
    // the zombies where they began.
    for (int n = 10; n < 40; ++n) step(n);
    // Checked straight after the steps, before other work in the test can allocate.
    EXPECT_EQ(scope.Count(), 0u);
    // Shows that the counted steps did have contacts to handle; a crowd that never crossed the
    // Core would allocate nothing either.
    EXPECT_GT(counter->enters, entersBefore) << "the steps did start contacts";
    EXPECT_GT(counter->exits, 0);
}

TEST_F(PhysicsWorldTest, AKeptListHoldsEveryColliderFoundAndARepeatAllocatesNothing) {
    std::vector<Collider*> crowd;
    // The farthest corner is about 12 units from the origin, so the radius of 100 takes in all
    // 300.
    for (int i = 0; i < 300; ++i) crowd.push_back(Make("Zombie", {i % 20 - 10.0f, 0, i / 20 - 7.0f}));
    std::vector<Collider*> kept{crowd[5]};  // a stale entry from an earlier query is replaced
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 100, kept), 300);
    EXPECT_EQ(kept, crowd) << "every one, in creation order";

    const testsupport::AllocationScope scope;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 100, kept), 300);
    // Neighbours stand 1 unit apart and their radius is 0.5, so a probe of 0.1 at the first
    // zombie's place reaches 0.6 and finds that one alone.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({-10, 0, -7}, 0.1f, kept), 1);
    EXPECT_EQ(scope.Count(), 0u) << "the list kept the room of the first query";
    // The list shrinks from 300 entries to 1, so nothing of the longer result stays behind it.
    EXPECT_EQ(kept, std::vector<Collider*>{crowd[0]});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, -1, kept), 0) << "bad input finds nothing";
    // A refused query must empty the list, or the caller would go on using the result of the query
    // before.
    EXPECT_TRUE(kept.empty());
}

}  // namespace
