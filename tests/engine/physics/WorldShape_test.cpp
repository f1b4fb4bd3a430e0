// The exact shape tests behind queries and contacts: pairs of shapes, and rays entering shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/physics/WorldShape.h"

namespace {

using engine::Vector3;
using engine::WorldShape;

// Checks WorldShape's overlap and ray tests against hand-worked cases and, for turned boxes and
// capsules, against slower reference calculations. Short helpers build the shapes, and tables of
// named cases run through Overlaps in both directions or through Raycast. The random comparison
// clips box edges against the other box and samples points along a capsule's core segment, then
// expects the same answers from Overlaps.
glm::mat3 Turned(float x, float y, float z) { return glm::mat3_cast(engine::Euler(x, y, z)); }

WorldShape Ball(Vector3 c, float r) { return WorldShape::Sphere(c, r); }
WorldShape Pill(Vector3 c, Vector3 axis, float halfLength, float r) {
    return WorldShape::Capsule(c, engine::Normalized(axis), halfLength, r);
}
// Takes half extents, so {1, 1, 1} is a box of edge 2. The columns of the basis are the box's own
// axes.
WorldShape Crate(Vector3 c, Vector3 half, glm::mat3 basis = glm::mat3(1.0f)) { return WorldShape::Box(c, basis, half); }

struct PairCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool touch;
};

TEST(WorldShapeTest, PairsTouchExactlyWhenTheirSurfacesMeet) {
    // Near pairs bracket the limit. The ball at (1.5, 1.5, 1.5) is 0.866 from the corner (1, 1,
    // 1), so radius 0.8 misses and 0.9 touches. A box turned by 45 degrees reaches 1.414 along x:
    // centred at 2.5 it stops at 1.086, short of the face at 1, while at 2.3 it gets to 0.886.
    // Spheres of radius 1 exactly 2 apart count as touching.
    const std::vector<PairCase> cases = {
        {"spheres apart", Ball({0, 0, 0}, 1), Ball({2.01f, 0, 0}, 1), false},
        {"spheres touching", Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1), true},
        {"sphere beside a capsule's side", Ball({1.4f, 0.5f, 0}, 0.5f), Pill({0, 0, 0}, {0, 1, 0}, 1, 0.5f), false},
        {"sphere on a capsule's cap", Ball({0, 1.9f, 0}, 0.5f), Pill({0, 0, 0}, {0, 1, 0}, 1, 0.5f), true},
        {"crossed capsules", Pill({0, 0, 0}, {1, 0, 0}, 2, 0.2f), Pill({0, 0.3f, 0}, {0, 0, 1}, 2, 0.2f), true},
        {"crossed capsules apart", Pill({0, 0, 0}, {1, 0, 0}, 2, 0.2f), Pill({0, 0.5f, 0}, {0, 0, 1}, 2, 0.2f), false},
        {"parallel capsules end to end", Pill({0, 0, 0}, {0, 1, 0}, 1, 0.5f), Pill({0, 2.9f, 0}, {0, 1, 0}, 1, 0.5f), true},
        {"sphere near a box corner", Ball({1.5f, 1.5f, 1.5f}, 0.8f), Crate({0, 0, 0}, {1, 1, 1}), false},
        {"sphere on a box corner", Ball({1.5f, 1.5f, 1.5f}, 0.9f), Crate({0, 0, 0}, {1, 1, 1}), true},
        {"capsule lying over a box", Pill({0, 1.6f, 0}, {1, 0, 0}, 3, 0.5f), Crate({0, 0, 0}, {1, 1, 1}), false},
        {"capsule resting on a box", Pill({0, 1.4f, 0}, {1, 0, 0}, 3, 0.5f), Crate({0, 0, 0}, {1, 1, 1}), true},
        {"capsule reaching past a turned box's corner", Pill({2.3f, 0, 0}, {0, 1, 0}, 1, 0.9f),
         Crate({0, 0, 0}, {1, 1, 1}, Turned(0, 45, 0)), true},
        {"turned box beside a box", Crate({2.5f, 0, 0}, {1, 1, 1}, Turned(0, 45, 0)), Crate({0, 0, 0}, {1, 1, 1}), false},
        {"turned box's edge in a box", Crate({2.3f, 0, 0}, {1, 1, 1}, Turned(0, 45, 0)), Crate({0, 0, 0}, {1, 1, 1}), true},
        {"box inside a box", Crate({0, 0, 0}, {0.1f, 0.1f, 0.1f}, Turned(10, 20, 30)), Crate({0, 0, 0}, {5, 5, 5}), true},
        {"flat floor under a capsule", Crate({0, 0, 0}, {10, 0, 10}), Pill({3, 0.9f, 3}, {0, 1, 0}, 0.5f, 0.5f), true},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Overlaps(c.b), c.touch);
        EXPECT_EQ(c.b.Overlaps(c.a), c.touch) << "the test is the same either way round";
    }
}

// Independent reference for two boxes: they share a point exactly when one holds a corner of the
// other or an edge of one passes through the other (the surfaces of two convex solids can only
// cross along lines that end on edges).
bool SegmentCrossesBox(const Vector3& a, const Vector3& b, const WorldShape& box) {
    // The part of the segment still inside the box, as fractions from a (0) to b (1). Each axis
    // narrows it, and the segment misses once nothing is left. A segment wholly inside keeps the
    // full range and counts as crossing, which also covers a contained corner.
    float enter = 0.0f;
    float leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float origin = glm::dot(a - box.center, box.basis[i]);
        const float along = glm::dot(b - a, box.basis[i]);
        const float half = box.halfExtents[i];
        // Parallel to this pair of faces: dividing by along would blow up, and the segment is
        // either between them for its whole length or outside.
        if (std::abs(along) < 1e-9f) {
            if (std::abs(origin) > half) return false;
            continue;
        }
        // For example, origin -3, along 4 and half 1 give t0 = 0.5 and t1 = 1: the segment enters
        // halfway and ends on the far face.
        float t0 = (-half - origin) / along;
        float t1 = (half - origin) / along;
        // A segment running against the axis meets the far face first, so the two are put in
        // order.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool EdgesCross(const WorldShape& from, const WorldShape& into) {
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p = from.center;
        // Bit i of corner picks the side on axis i: corner 5, binary 101, is plus, minus, plus.
        for (int i = 0; i < 3; ++i) p += from.basis[i] * from.halfExtents[i] * ((corner >> i) & 1 ? 1.0f : -1.0f);
        for (int i = 0; i < 3; ++i) {
            // Corner 5 thus starts just one edge, the one along axis 1. Over the 8 corners this
            // gives the 12 edges.
            if ((corner >> i) & 1) continue;  // each edge once, from its lower corner
            const Vector3 q = p + from.basis[i] * (2.0f * from.halfExtents[i]);
            if (SegmentCrossesBox(p, q, into)) return true;
        }
    }
    return false;
}

// Takes the smallest distance over 1501 evenly spaced points, both ends included. Sampling can
// overstate the true distance but not understate it.
float SegmentBoxDistanceBySampling(const Vector3& a, const Vector3& b, const WorldShape& box) {
    float best = 1e30f;
    for (int i = 0; i <= 1500; ++i) best = std::min(best, box.DistanceTo(a + (b - a) * (static_cast<float>(i) / 1500.0f)));
    return best;
}

TEST(WorldShapeTest, TurnedBoxesAndCapsulesAgreeWithAnIndependentReference) {
    engine::RandomGenerator random(11);
    auto turn = [&] { return Turned(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)); };
    auto half = [&] { return Vector3(random.Range(0.1f, 1.5f), random.Range(0.1f, 1.5f), random.Range(0.1f, 1.5f)); };
    auto place = [&] { return Vector3(random.Range(-2.5f, 2.5f), random.Range(-2.5f, 2.5f), random.Range(-2.5f, 2.5f)); };
    int boxTouches = 0;
    int capsuleTouches = 0;
    for (int i = 0; i < 1500; ++i) {
        const WorldShape a = Crate(place(), half(), turn());
        const WorldShape b = Crate(place(), half(), turn());
        // Both directions are needed: a small box inside a large one is found from its own edges,
        // while the large one's edges miss it.
        const bool expected = EdgesCross(a, b) || EdgesCross(b, a);
        ASSERT_EQ(a.Overlaps(b), expected) << "box pair " << i;
        // A bool adds 0 or 1, so this counts the touching pairs.
        boxTouches += expected;

        const Vector3 axis = turn() * Vector3(0, 1, 0);
        const WorldShape capsule = Pill(place(), axis, random.Range(0.0f, 2.0f), random.Range(0.05f, 1.0f));
        const Vector3 start = capsule.center - capsule.axis * capsule.halfLength;
        const Vector3 end = capsule.center + capsule.axis * capsule.halfLength;
        const float distance = SegmentBoxDistanceBySampling(start, end, a);
        // The longest segment is 4, so samples lie at most 0.0027 apart and the nearest is within
        // 0.0014 of the closest point. The error stays below this margin. Skipping here drops just
        // the capsule check, as the box check of this round is already done.
        if (std::abs(distance - capsule.radius) < 3e-3f) continue;  // too close to call by sampling
        ASSERT_EQ(capsule.Overlaps(a), distance < capsule.radius) << "capsule and box " << i;
        capsuleTouches += distance < capsule.radius;
    }
    // Both answers came up often enough for the comparison to mean something.
    EXPECT_GT(boxTouches, 200);
    // Of 1500 pairs, fewer than 1300 touching leaves more than 200 apart, so an Overlaps with one
    // fixed answer could not pass.
    EXPECT_LT(boxTouches, 1300);
    EXPECT_GT(capsuleTouches, 200);
    EXPECT_LT(capsuleTouches, 1300);
}

// For a miss, distance and normal are not looked at. For a hit, a zero normal means that its
// direction is not compared.
struct RayCase {
    std::string name;
    WorldShape shape;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
};

TEST(WorldShapeTest, RaysEnterShapesAtTheirNearSurface) {
    // Distances run to the near surface: the sphere at 10 with radius 2 is hit at 8, so a reach of
    // 7.9 misses it. The capsule's tip is at 1.5, and a ray at height 1.6 passes over. The box met
    // edge-on is hit at 10 - 1.414, where two faces share the edge; either normal would fit, so
    // none is given.
    const std::vector<RayCase> cases = {
        {"sphere ahead", Ball({0, 0, 10}, 2), {0, 0, 0}, {0, 0, 1}, 100, true, 8, {0, 0, -1}},
        {"sphere beyond reach", Ball({0, 0, 10}, 2), {0, 0, 0}, {0, 0, 1}, 7.9f, false, 0, {}},
        {"sphere behind", Ball({0, 0, -10}, 2), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"from inside a sphere", Ball({0, 0, 0}, 2), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"sphere of radius 0", Ball({0, 0, 5}, 0), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"capsule side", Pill({0, 0, 5}, {0, 1, 0}, 1, 0.5f), {0, 0.8f, 0}, {0, 0, 1}, 100, true, 4.5f, {0, 0, -1}},
        {"capsule cap from above", Pill({0, 0, 0}, {0, 1, 0}, 1, 0.5f), {0, 10, 0}, {0, -1, 0}, 100, true, 8.5f, {0, 1, 0}},
        {"capsule passed over", Pill({0, 0, 5}, {0, 1, 0}, 1, 0.5f), {0, 1.6f, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"from inside a capsule", Pill({0, 0, 0}, {1, 0, 0}, 2, 0.5f), {1.5f, 0, 0}, {0, 1, 0}, 100, false, 0, {}},
        {"turned box face", Crate({0, 0, 10}, {1, 1, 1}, Turned(0, 90, 0)), {0, 0, 0}, {0, 0, 1}, 100, true, 9, {0, 0, -1}},
        {"box edge-on at 45 degrees", Crate({0, 0, 10}, {1, 1, 1}, Turned(0, 45, 0)), {0, 0, 0}, {0, 0, 1}, 100, true,
         10 - std::sqrt(2.0f), {}},
        {"flat floor from above", Crate({0, 0, 0}, {50, 0, 50}), {3, 10, 3}, {0, -1, 0}, 100, true, 10, {0, 1, 0}},
        {"floor seen from its edge", Crate({0, 0, 0}, {50, 0, 50}), {0, 1, -100}, {0, 0, 1}, 1000, false, 0, {}},
        {"from inside a box", Crate({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Values no hit can produce: a Raycast that returned true without filling them in would
        // fail the checks below.
        float distance = -1.0f;
        Vector3 normal{0.0f};
        // An assertion rather than an expectation, because after a wrong answer here the distance
        // and normal mean nothing.
        ASSERT_EQ(c.shape.Raycast(engine::Ray(c.origin, c.direction), c.maxDistance, distance, normal), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f);
        if (c.normal != Vector3(0.0f)) {
            EXPECT_LT(engine::Distance(normal, c.normal), 1e-4f);
        }
        // Checked for hits without an expected normal too, so the edge-on case still needs a unit
        // normal that points against the ray.
        EXPECT_NEAR(engine::Magnitude(normal), 1.0f, 1e-4f);
        EXPECT_LT(glm::dot(normal, c.direction), 0.0f) << "the normal faces the ray";
    }
}

}  // namespace
