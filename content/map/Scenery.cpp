// Placing the scenery.
#include "content/map/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/PropModels.h"
#include "engine/core/GameObject.h"

namespace content {
namespace {

using engine::Vector3;

// Fills a map's open ground with trees and rocks and rings it with fences, by a method that gives
// the same result for the same map. PlaceScenery seeds one number sequence from the map's name and
// passes it through the trees and then the rocks, so changing the tree count also moves the rocks.
// The fences draw no numbers. Each candidate place must pass IsOpenGround before AddProp builds
// it, and one running index numbers the props across all three passes.
constexpr int kTrees = 46;
constexpr int kRocks = 22;
// Limits the search on a crowded map: after 12 refused places the prop is given up, so kTrees and
// kRocks are upper limits.
constexpr int kAttemptsPerProp = 12;
constexpr float kPadHalfSize = 1.5f;
constexpr float kCoreClearance = 5.0f;
constexpr float kSpawnClearance = 3.0f;
constexpr float kRoadMargin = 1.0f;  // kept free beside a road's edge

// A small fixed sequence of numbers in [0, 1): the scenery's own, so placing it leaves the
// game's random numbers untouched.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    float Next() {
        // Unsigned arithmetic wraps at 2^32, which is well defined, so the sequence is the same on
        // each platform.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, and the largest result is 16777215/16777216, so 1.0
        // is never returned. ScatterProps relies on that when it turns a number into an index.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t state_;
};

// Measures on X and Z and ignores height. The point is projected onto the line and t is clamped to
// the segment's ends: for a = (0, 0), b = (10, 0) and point (5, 3), t is 50 / 100 = 0.5 and the
// distance is 3. A segment of zero length takes t = 0, which avoids dividing by zero and measures
// to a.
float DistanceToSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const engine::Vector2 p{point.x, point.z};
    const engine::Vector2 start{a.x, a.z};
    const engine::Vector2 along{b.x - a.x, b.z - a.z};
    const float lengthSquared = glm::dot(along, along);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - start, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (start + along * t));
}

// FNV-1a of the map's name: each map its own scatter, the same on every machine.
std::uint32_t SeedOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    // The cast to unsigned char keeps bytes above 127 from being sign-extended, which would give
    // different seeds where char is signed.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// `index` makes the object's name and `turn` is in degrees about the vertical.
void AddProp(engine::Transform& parent, PropKind kind, int index, const Vector3& at, float turn, float scale) {
    engine::GameObject* prop =
        AddModelPart(parent, "Prop" + std::to_string(index), at, PropMesh(kind), PropMaterials(kind));
    prop->transform().SetLocalEulerAngles({0.0f, turn, 0.0f});
    prop->transform().SetLocalScale(engine::Vector3{scale});
}

// Scatters `count` props of the kinds given over the open ground.
void ScatterProps(engine::Transform& parent, const RoadMapData& map, Scatter& numbers, int count,
              std::initializer_list<PropKind> kinds, float radius, int& index) {
    // Keeps prop centres 2 units inside the edge: a ground 100 wide gives -48 to 48. The fences
    // stand 1 unit inside.
    const float halfX = map.groundSize.x * 0.5f - 2.0f;
    const float halfZ = map.groundSize.y * 0.5f - 2.0f;
    for (int placed = 0; placed < count; ++placed) {
        for (int attempt = 0; attempt < kAttemptsPerProp; ++attempt) {
            // Braces evaluate left to right, so x is always drawn before z. Function arguments
            // have no such order, and the layout could then differ between compilers.
            const Vector3 at{numbers.Between(-halfX, halfX), 0.0f, numbers.Between(-halfZ, halfZ)};
            const float scale = numbers.Between(0.75f, 1.3f);
            const float turn = numbers.Between(0.0f, 360.0f);
            // Repeating a kind in the list raises its share: with {Pine, Pine, RoundTree}, a draw
            // of 0.5 gives 1.5, cut to index 1, a Pine.
            const PropKind kind = *(kinds.begin() + static_cast<int>(numbers.Next() * static_cast<float>(kinds.size())));
            // The scale is drawn before this test because the space needed grows with it: a tree
            // of radius 1.2 at scale 1.3 needs 1.56.
            if (!IsOpenGround(map, at, radius * scale)) continue;
            AddProp(parent, kind, ++index, at, turn, scale);
            break;
        }
    }
}

// Fence lengths along the edges of the ground, open where a road meets the edge.
void FenceTheEdges(engine::Transform& parent, const RoadMapData& map, int& index) {
    const float halfX = map.groundSize.x * 0.5f - 1.0f;
    const float halfZ = map.groundSize.y * 0.5f - 1.0f;
    for (int edge = 0; edge < 4; ++edge) {
        const bool alongX = edge < 2;
        const float half = alongX ? halfX : halfZ;
        // Edges 0 and 1 run along X at the low and high z; edges 2 and 3 run along Z at the low
        // and high x.
        const float across = edge % 2 == 0 ? -(alongX ? halfZ : halfX) : (alongX ? halfZ : halfX);
        // `s` is the middle of a fence length. Only whole lengths are placed, so any remainder
        // stays open at the high end of the edge.
        for (float s = -half + kFenceLength * 0.5f; s + kFenceLength * 0.5f <= half; s += kFenceLength) {
            const Vector3 at = alongX ? Vector3{s, 0.0f, across} : Vector3{across, 0.0f, s};
            if (!IsOpenGround(map, at, kFenceLength * 0.5f)) continue;
            AddProp(parent, PropKind::Fence, ++index, at, alongX ? 0.0f : 90.0f, 1.0f);
        }
    }
}

}  // namespace

// Each obstacle is widened by `radius`, so the prop can be tested as a single point. The first
// obstacle hit ends the test.
bool IsOpenGround(const RoadMapData& map, const Vector3& point, float radius) {
    const float roadClearance = map.roadWidth * 0.5f + kRoadMargin + radius;
    // Writing i + 1 < size() keeps an empty road from wrapping the unsigned size below zero.
    for (const auto& road : map.roads)
        for (std::size_t i = 0; i + 1 < road.size(); ++i)
            if (DistanceToSegment(point, road[i], road[i + 1]) < roadClearance) return false;
    // Pads are tested as squares: a prop of radius 1 is refused when it is less than 1.5 + 1 + 0.5
    // = 3 units away on both axes.
    const auto onPad = [&](const Vector3& pad) {
        return std::abs(point.x - pad.x) < kPadHalfSize + radius + 0.5f &&
               std::abs(point.z - pad.z) < kPadHalfSize + radius + 0.5f;
    };
    for (const Vector3& pad : map.buildNodes)
        if (onPad(pad)) return false;
    for (const BonusNode& pad : map.bonusNodes)
        if (onPad(pad.position)) return false;
    if (map.tiles) {
        // The whole tile rectangle is kept free, its empty tiles included. The origin is the
        // middle of the south-west tile, hence the half spacing: origin x 10 with 4 columns
        // reaches from 8.5 to 20.5 before the radius is added. The rows must not be empty here,
        // which ReadTileLayer checks.
        const float half = kTileSpacing * 0.5f + radius;
        const float east = map.tiles->origin.x + kTileSpacing * static_cast<float>(map.tiles->rows.front().size() - 1);
        const float north = map.tiles->origin.y + kTileSpacing * static_cast<float>(map.tiles->rows.size() - 1);
        if (point.x > map.tiles->origin.x - half && point.x < east + half && point.z > map.tiles->origin.y - half &&
            point.z < north + half)
            return false;
    }
    for (const RaisedGround& plateau : map.raisedGround)
        if (point.x > plateau.min.x - radius && point.x < plateau.max.x + radius && point.z > plateau.min.y - radius &&
            point.z < plateau.max.y + radius)
            return false;
    if (Flat(point, map.core) < kCoreClearance + radius) return false;
    for (const Vector3& spawn : map.spawnPoints)
        if (Flat(point, spawn) < kSpawnClearance + radius) return false;
    return true;
}

engine::GameObject* PlaceScenery(const RoadMapData& map, engine::Transform* parent) {
    engine::GameObject* scenery = engine::GameObject::Create("Scenery", parent);
    Scatter numbers(SeedOf(map.name));
    int index = 0;
    ScatterProps(scenery->transform(), map, numbers, kTrees, {PropKind::Pine, PropKind::Pine, PropKind::RoundTree}, 1.2f,
             index);
    ScatterProps(scenery->transform(), map, numbers, kRocks, {PropKind::Rock}, 0.9f, index);
    FenceTheEdges(scenery->transform(), map, index);
    return scenery;
}

}  // namespace content
