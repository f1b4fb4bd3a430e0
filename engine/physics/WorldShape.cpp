// Exact shape tests: distances, shape pairs and ray entry points.
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Answers the geometric questions asked of a world-space shape: how far away a point is, whether
// two shapes touch and where a ray enters. The public methods switch on kind and break a shape
// into simpler parts, a capsule into a segment with a radius and a box into projections onto its
// own axes, which the helpers in the unnamed namespace then measure. Overlaps with a sphere or
// capsule compare squared lengths, so no root is taken. Nothing is kept between calls, and Raycast
// writes its results only once a hit within the limit is certain.
constexpr float kParallel = 1e-12f;

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

// The cap centres of a capsule.
Vector3 SegmentStart(const WorldShape& s) { return s.center - s.axis * s.halfLength; }
Vector3 SegmentEnd(const WorldShape& s) { return s.center + s.axis * s.halfLength; }

// Projects the point onto the line through a and b and clamps the parameter to the segment. With a
// at 0, b at 4 and the point at 1 along that line, t is 4 / 16 = 0.25; a point at 6 gives 1.5,
// clamped to 1, which is b.
Vector3 ClosestOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSq = Dot(ab, ab);
    // A capsule with halfLength 0 has both cap centres in one place; returning a avoids dividing
    // by zero and makes it act as a sphere.
    if (lengthSq <= kParallel) return a;
    const float t = std::clamp(Dot(point - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2 (closest points of two segments).
float SegmentSegmentSqrDistance(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Either segment may have shrunk to a point, so a and e are checked before anything is divided
    // by them.
    if (a <= kParallel && e <= kParallel) return Dot(r, r);
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denominator = a * e - b * b;
            // The denominator falls to zero as the segments become parallel. Then no single
            // closest pair exists, so s starts at 0 and t is worked out from there.
            s = denominator > kParallel ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            // t is left unclamped here on purpose: if it falls outside 0..1, the closest point on
            // the second segment is an end, and s has to be solved again for that end.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 between = (p1 + d1 * s) - (p2 + d2 * t);
    return Dot(between, between);
}

// Squared distance from a point to a box (0 inside).
float PointBoxSqrDistance(const Vector3& point, const WorldShape& box) {
    const Vector3 offset = point - box.center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Measures the offset along one of the box's own axes, which is a true length only because
        // the basis columns are unit vectors.
        const float along = Dot(offset, box.basis[i]);
        const float outside = std::abs(along) - box.halfExtents[i];
        // Only the part beyond the face counts. With a half size of 1 and along = -1.5, outside is
        // 0.5 and adds 0.25; a point inside on all three axes leaves the sum at exactly 0, which
        // SegmentBoxSqrDistance tests for.
        if (outside > 0.0f) sum += outside * outside;
    }
    return sum;
}

// Squared distance from segment a-b to a box. The squared distance to a convex body is convex
// along the segment, so a golden-section search finds its least value.
float SegmentBoxSqrDistance(const Vector3& a, const Vector3& b, const WorldShape& box) {
    auto at = [&](float t) { return PointBoxSqrDistance(a + (b - a) * t, box); };
    const float atStart = at(0.0f);
    const float atEnd = at(1.0f);
    if (atStart == 0.0f || atEnd == 0.0f) return 0.0f;
    constexpr float kGolden = 0.6180339887f;
    float low = 0.0f;
    float high = 1.0f;
    // The two probes start at about 0.382 and 0.618 of the segment. Because of the golden ratio,
    // one of them lands on a probe position of the next, smaller bracket, so each round needs just
    // one new distance.
    float left = high - kGolden * (high - low);
    float right = low + kGolden * (high - low);
    float atLeft = at(left);
    float atRight = at(right);
    // Each round keeps about 0.618 of the bracket, so 40 rounds narrow it to a few billionths of
    // the segment. A probe at 0 already lies in the box, and nothing can be nearer, so the search
    // stops early.
    for (int i = 0; i < 40 && atLeft > 0.0f && atRight > 0.0f; ++i) {
        if (atLeft < atRight) {
            // The least value cannot lie beyond right, so the bracket ends there. In the first
            // round it becomes 0..0.618, the old left probe at 0.382 serves as right, and the new
            // left is about 0.236.
            high = right;
            right = left;
            atRight = atLeft;
            left = high - kGolden * (high - low);
            atLeft = at(left);
        } else {
            low = left;
            left = right;
            atLeft = atRight;
            right = low + kGolden * (high - low);
            atRight = at(right);
        }
    }
    // The ends are included because the least value may sit at an end, which the inner probes
    // approach but do not reach.
    return std::min({atStart, atEnd, atLeft, atRight});
}

// Separating-axis test of two turned boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    // When two edges are nearly parallel, their cross product is close to zero and the comparison
    // is decided by rounding. The slack widens the projected sizes a little so that such an axis
    // does not report a false gap.
    constexpr float kSlack = 1e-6f;
    float rotation[3][3];
    float absRotation[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rotation[i][j] = Dot(a.basis[i], b.basis[j]);
            absRotation[i][j] = std::abs(rotation[i][j]) + kSlack;
        }
    }
    const Vector3 offset = b.center - a.center;
    // The offset is expressed in a's axes, the same frame as the rows of rotation, so the tests
    // below need no world-space vectors.
    const float t[3] = {Dot(offset, a.basis[0]), Dot(offset, a.basis[1]), Dot(offset, a.basis[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absRotation[i][0] + eb[1] * absRotation[i][1] + eb[2] * absRotation[i][2];
        // A gap along any one axis proves the boxes apart. The comparison is strict, so touching
        // faces still count as overlap.
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absRotation[0][j] + ea[1] * absRotation[1][j] + ea[2] * absRotation[2][j];
        const float rb = eb[j];
        if (std::abs(t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j]) > ra + rb) return false;
    }
    // The last nine axes are the cross products of an edge of a with an edge of b. They catch
    // boxes that pass each other edge to edge, where no face direction shows a gap.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absRotation[i2][j] + ea[i2] * absRotation[i1][j];
            const float rb = eb[j1] * absRotation[i][j2] + eb[j2] * absRotation[i][j1];
            const float distance = std::abs(t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j]);
            if (distance > ra + rb) return false;
        }
    }
    return true;
}

// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(const Ray& ray, const Vector3& centre, float radius, float& distance) {
    const Vector3 m = ray.origin - centre;
    // The quadratic is solved with a leading factor of 1, so ray.direction must have unit length.
    const float b = Dot(m, ray.direction);
    const float c = Dot(m, m) - radius * radius;
    if (c < 0.0f) return false;  // starts inside
    if (b > 0.0f) return false;  // outside and pointing away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    // The smaller root is the entry point. Rounding can push it just below zero for a ray starting
    // on the surface, hence the clamp.
    distance = std::max(0.0f, -b - std::sqrt(discriminant));
    return true;
}

// Takes the nearest entry among the side and the two cap spheres. Both spheres lie within the
// capsule, so hitting one at a point inside the body can never come before the true entry.
bool RayCapsule(const Ray& ray, const WorldShape& capsule, float& distance) {
    const Vector3 start = SegmentStart(capsule);
    const Vector3 end = SegmentEnd(capsule);
    const float radiusSq = capsule.radius * capsule.radius;
    const Vector3 fromOrigin = ray.origin - ClosestOnSegment(ray.origin, start, end);
    if (Dot(fromOrigin, fromOrigin) < radiusSq) return false;  // starts inside
    float best = std::numeric_limits<float>::infinity();
    // The side: the infinite cylinder, kept where it lies between the caps.
    const Vector3 m = ray.origin - start;
    const float mAlong = Dot(m, capsule.axis);
    const float dAlong = Dot(ray.direction, capsule.axis);
    const Vector3 mAcross = m - capsule.axis * mAlong;
    const Vector3 dAcross = ray.direction - capsule.axis * dAlong;
    const float a = Dot(dAcross, dAcross);
    // A ray running along the axis never crosses the side, and a would be a zero divisor; the caps
    // alone decide then.
    if (a > kParallel) {
        const float b = Dot(mAcross, dAcross);
        const float c = Dot(mAcross, mAcross) - radiusSq;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = mAlong + t * dAlong;
            // along is measured from the start cap centre, so the side covers 0 to 2 * halfLength;
            // a hit on the cylinder beyond that is left to the caps.
            if (t >= 0.0f && along >= 0.0f && along <= 2.0f * capsule.halfLength) best = t;
        }
    }
    float capDistance = 0.0f;
    if (RaySphere(ray, start, capsule.radius, capDistance)) best = std::min(best, capDistance);
    if (RaySphere(ray, end, capsule.radius, capDistance)) best = std::min(best, capDistance);
    if (!std::isfinite(best)) return false;
    distance = best;
    return true;
}

// Cuts the ray against three pairs of parallel faces and keeps the stretch that lies between all
// of them. From -3 along an axis with half size 1 and direction +1, near is 2 and far is 4, and
// the normal points down that axis.
bool RayBox(const Ray& ray, const WorldShape& box, float& distance, Vector3& normal) {
    const Vector3 offset = ray.origin - box.center;
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    float entrySign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float origin = Dot(offset, box.basis[i]);
        const float direction = Dot(ray.direction, box.basis[i]);
        const float half = box.halfExtents[i];
        if (std::abs(direction) < 1e-9f) {
            // A ray parallel to these faces never crosses them, so it either misses outright or
            // the pair sets no limit.
            if (std::abs(origin) > half) return false;
            continue;
        }
        float near = (-half - origin) / direction;
        float far = (half - origin) / direction;
        if (near > far) std::swap(near, far);
        // Going up an axis the ray enters through the face on its negative side.
        const float sign = direction > 0.0f ? -1.0f : 1.0f;
        if (near > entry) {
            entry = near;
            entryAxis = i;
            entrySign = sign;
        }
        exit = std::min(exit, far);
        if (entry > exit) return false;
    }
    if (entryAxis < 0 || entry < 0.0f) return false;  // starts inside, or the box is behind
    distance = entry;
    normal = box.basis[entryAxis] * entrySign;
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

// The axis is stored as given and not normalised; a length other than 1 would shift the cap
// centres and spoil the projections in RayCapsule.
WorldShape WorldShape::Capsule(const Vector3& center, const Vector3& unitAxis, float halfLength, float radius) {
    WorldShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = center;
    shape.axis = unitAxis;
    shape.halfLength = halfLength;
    shape.radius = radius;
    return shape;
}

WorldShape WorldShape::Box(const Vector3& center, const glm::mat3& unitBasis, const Vector3& halfExtents) {
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.basis = unitBasis;
    shape.halfExtents = halfExtents;
    return shape;
}

Bounds WorldShape::bounds() const {
    switch (kind) {
        case ShapeKind::Sphere:
            return Bounds::Around(center, Vector3(radius));
        case ShapeKind::Capsule: {
            // Each component of the axis says how far the segment reaches along that world axis.
            // An upright capsule with halfLength 1 and radius 0.5 gets a reach of (0.5, 1.5, 0.5).
            const Vector3 reach = glm::abs(axis) * halfLength + Vector3(radius);
            return Bounds::Around(center, reach);
        }
        case ShapeKind::Box: {
            const Vector3 reach = glm::abs(basis[0]) * halfExtents.x + glm::abs(basis[1]) * halfExtents.y +
                                  glm::abs(basis[2]) * halfExtents.z;
            return Bounds::Around(center, reach);
        }
    }
    return Bounds::Around(center, Vector3(0.0f));
}

float WorldShape::DistanceTo(const Vector3& point) const {
    switch (kind) {
        case ShapeKind::Sphere:
            return std::max(0.0f, Distance(point, center) - radius);
        case ShapeKind::Capsule: {
            const Vector3 nearest = ClosestOnSegment(point, SegmentStart(*this), SegmentEnd(*this));
            return std::max(0.0f, Distance(point, nearest) - radius);
        }
        case ShapeKind::Box:
            return std::sqrt(PointBoxSqrDistance(point, *this));
    }
    return std::numeric_limits<float>::infinity();
}

bool WorldShape::OverlapsSphereOther(const Vector3& centre, float sphereRadius) const {
    // Squared distances: no square root on the path every turret query takes.
    switch (kind) {
        case ShapeKind::Sphere:
            // This does not loop: OverlapsSphere settles a sphere itself and calls back here only
            // for the other kinds.
            return OverlapsSphere(centre, sphereRadius);
        case ShapeKind::Capsule: {
            const Vector3 offset = centre - ClosestOnSegment(centre, SegmentStart(*this), SegmentEnd(*this));
            const float reach = radius + sphereRadius;
            return Dot(offset, offset) <= reach * reach;
        }
        case ShapeKind::Box:
            return PointBoxSqrDistance(centre, *this) <= sphereRadius * sphereRadius;
    }
    return false;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    // Order the pair so that each combination is written once: sphere < capsule < box.
    if (other.kind < kind) return other.Overlaps(*this);
    if (kind == ShapeKind::Sphere) return other.OverlapsSphere(center, radius);
    if (kind == ShapeKind::Capsule && other.kind == ShapeKind::Capsule) {
        const float reach = radius + other.radius;
        return SegmentSegmentSqrDistance(SegmentStart(*this), SegmentEnd(*this), SegmentStart(other),
                                         SegmentEnd(other)) <= reach * reach;
    }
    // A capsule touches the box when its inner segment comes within radius of it, so the box
    // itself need not be rounded.
    if (kind == ShapeKind::Capsule)
        return SegmentBoxSqrDistance(SegmentStart(*this), SegmentEnd(*this), other) <= radius * radius;
    return BoxesOverlap(*this, other);
}

bool WorldShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    float entry = 0.0f;
    Vector3 entryNormal{0.0f};
    switch (kind) {
        case ShapeKind::Sphere:
            // The radius check comes first because the normal is divided by the radius.
            if (radius <= 0.0f || !RaySphere(ray, center, radius, entry)) return false;
            entryNormal = (ray.GetPoint(entry) - center) / radius;
            break;
        case ShapeKind::Capsule: {
            if (radius <= 0.0f || !RayCapsule(ray, *this, entry)) return false;
            const Vector3 point = ray.GetPoint(entry);
            // The direction from the nearest point of the segment is the normal on the side and on
            // the caps alike.
            entryNormal = Normalized(point - ClosestOnSegment(point, SegmentStart(*this), SegmentEnd(*this)));
            break;
        }
        case ShapeKind::Box:
            if (!RayBox(ray, *this, entry, entryNormal)) return false;
            break;
    }
    if (entry > maxDistance) return false;
    distance = entry;
    normal = entryNormal;
    return true;
}

}  // namespace engine
