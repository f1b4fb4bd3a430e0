// Status icon shapes.
#include "content/art/StatusIcons.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

// Draws the status symbols as thin slabs, all in sub-mesh 0. StatusIconMesh sets a turn, lets the
// function for the icon add its outline, then repeats this at a right angle. The icon functions
// must not call Place, or they would lose that turn. Outlines that are not convex are split into
// convex slabs, as AddSlab requires.
constexpr float kDepth = 0.04f;

// A flame tongue: a round bottom drawn up to a point; convex.
std::vector<Vector2> Flame(float width, float height) {
    std::vector<Vector2> outline;
    const float r = width * 0.5f;
    // The arc runs from (-r, r) through (0, 0) to (r, r). The outline stays convex only while
    // height exceeds r.
    for (int i = 0; i <= 6; ++i) {
        const float angle = std::numbers::pi_v<float> * (1.0f + static_cast<float>(i) / 6.0f);
        outline.push_back({std::cos(angle) * r, r + std::sin(angle) * r});
    }
    outline.push_back({0.0f, height});
    return outline;
}

std::vector<Vector2> Bar(const Vector2& from, const Vector2& to, float width) {
    const Vector2 along = to - from;
    // A quarter turn of the direction, scaled to half the width. The two ends must differ, since
    // equal ends would divide by zero.
    const Vector2 side = Vector2{-along.y, along.x} / std::sqrt(along.x * along.x + along.y * along.y) * (width * 0.5f);
    // The corners go round the edge in order; swapping the last two would cross the outline.
    return {from - side, to - side, to + side, from + side};
}

void BuildFire(MeshBuilder& icon) { icon.AddSlab(0, Flame(0.2f, 0.28f), kDepth, {0.0f, -0.13f, 0.0f}); }

void BuildIce(MeshBuilder& icon) {
    // Each bar passes through the centre, so three bars 60 degrees apart make six arms.
    for (int arm = 0; arm < 3; ++arm) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(arm) / 3.0f;
        const Vector2 tip{std::sin(angle) * 0.13f, std::cos(angle) * 0.13f};
        icon.AddSlab(0, Bar(-tip, tip, 0.035f), kDepth);
    }
    std::vector<Vector2> hexagon;
    for (int i = 0; i < 6; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 3.0f;
        hexagon.push_back({std::sin(angle) * 0.05f, std::cos(angle) * 0.05f});
    }
    // At 0.048 deep against 0.04, the hub stands 0.004 proud of the arms on each face.
    icon.AddSlab(0, hexagon, kDepth * 1.2f);
}

void BuildElectricity(MeshBuilder& icon) {
    // The three pieces overlap in height (0.14 to 0.01, 0.03 to -0.03, 0.02 to -0.14), which keeps
    // the bolt in one piece.
    icon.AddSlab(0, {{0.02f, 0.14f}, {0.09f, 0.14f}, {0.03f, 0.01f}, {-0.05f, 0.01f}}, kDepth);
    icon.AddSlab(0, {{-0.06f, 0.03f}, {0.06f, 0.03f}, {-0.01f, -0.03f}}, kDepth);
    icon.AddSlab(0, {{0.03f, -0.01f}, {0.05f, 0.02f}, {-0.07f, -0.14f}}, kDepth);
}

void BuildBlueFire(MeshBuilder& icon) {
    icon.AddSlab(0, Flame(0.1f, 0.22f), kDepth, {0.0f, -0.11f, 0.0f});
    icon.AddSlab(0, Flame(0.08f, 0.15f), kDepth, {-0.085f, -0.11f, 0.0f});
    icon.AddSlab(0, Flame(0.08f, 0.15f), kDepth, {0.085f, -0.11f, 0.0f});
    // The band's top is at y -0.11, where the rounded flame bottoms rest, and it joins them into a
    // crown.
    icon.AddBox(0, {0.0f, -0.125f, 0.0f}, {0.26f, 0.03f, kDepth});
}

}  // namespace

std::string StatusIconName(StatusIcon icon) {
    switch (icon) {
        case StatusIcon::Fire: return "Fire";
        case StatusIcon::Ice: return "Ice";
        case StatusIcon::Electricity: return "Electricity";
        case StatusIcon::BlueFire: return "BlueFire";
    }
    return "Fire";
}

std::shared_ptr<engine::Mesh> StatusIconMesh(StatusIcon icon) {
    const std::string name = "Status" + StatusIconName(icon);
    return SharedMesh(name, [&] {
        MeshBuilder shape;
        // The icon turns with its zombie, so it is drawn twice, crossed at right angles: from
        // any side at least one copy shows its outline.
        for (float turn : {0.0f, 90.0f}) {
            shape.Place(engine::vec3::zero, {0.0f, turn, 0.0f});
            switch (icon) {
                case StatusIcon::Fire: BuildFire(shape); break;
                case StatusIcon::Ice: BuildIce(shape); break;
                case StatusIcon::Electricity: BuildElectricity(shape); break;
                case StatusIcon::BlueFire: BuildBlueFire(shape); break;
            }
        }
        return shape.Build(name);
    });
}

}  // namespace content
