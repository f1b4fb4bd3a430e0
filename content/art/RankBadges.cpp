// Rank badge shapes.
#include "content/art/RankBadges.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

// Shapes one small badge per rank and builds it under a name chosen by the rank. The flat shapes,
// coin and star, are added twice at right angles, while the diamond is solid enough to need one
// copy. All sizes derive from this constant, so changing it scales the outlines but not the fixed
// 0.03 thickness.
constexpr float kSize = 0.15f;

// A coin standing on its edge, turned to be seen from the front and the side alike.
void BuildCoin(MeshBuilder& badge) {
    for (float turn : {0.0f, 90.0f}) {
        // The pitch points the coin's axis along Z, and the turn then swings the second copy's
        // axis to X.
        badge.Place(Vector3{0.0f}, {90.0f, turn, 0.0f});
        badge.AddPrism(0, {0.0f, -0.015f, 0.0f}, kSize * 0.5f, kSize * 0.5f, 0.03f, 8);
    }
}

// A five-pointed star: a pentagon with a triangle on each side, drawn twice crossed.
void BuildStar(MeshBuilder& badge) {
    const float outer = kSize * 0.55f;
    const float inner = kSize * 0.22f;
    // Steps are fifths of a turn from the top: whole steps are the points and half steps the
    // notches between them.
    auto corner = [](float radius, float step) {
        const float angle = 2.0f * std::numbers::pi_v<float> * step / 5.0f;
        return Vector2{std::sin(angle) * radius, std::cos(angle) * radius};
    };
    for (float turn : {0.0f, 90.0f}) {
        badge.Place(Vector3{0.0f}, {0.0f, turn, 0.0f});
        std::vector<Vector2> pentagon;
        for (int i = 0; i < 5; ++i) pentagon.push_back(corner(inner, static_cast<float>(i) + 0.5f));
        badge.AddSlab(0, pentagon, 0.03f);
        // AddSlab takes only convex outlines, so the star is split. Triangle 0 joins the notches
        // at -36 and 36 degrees to the tip at (0, 0.0825), sharing one pentagon edge.
        for (int i = 0; i < 5; ++i)
            badge.AddSlab(0,
                          {corner(inner, static_cast<float>(i) - 0.5f), corner(outer, static_cast<float>(i)),
                           corner(inner, static_cast<float>(i) + 0.5f)},
                          0.03f);
    }
}

// An upright octahedron.
void BuildDiamond(MeshBuilder& badge) {
    // The two pyramids need the same radius and side count for their rims to meet at y = 0.
    badge.AddPrism(0, {0.0f, -kSize * 0.55f, 0.0f}, 0.0f, kSize * 0.4f, kSize * 0.55f, 4);
    badge.AddPrism(0, Vector3{0.0f}, kSize * 0.4f, 0.0f, kSize * 0.55f, 4);
}

}  // namespace

std::shared_ptr<engine::Mesh> RankBadgeMesh(RankBadge rank) {
    // Entries follow the order of RankBadge, whose value is the index; a new rank needs a name
    // here and a case below.
    const char* names[] = {"BadgeSilver", "BadgeGold", "BadgeDiamond"};
    const std::string name = names[static_cast<int>(rank)];
    return SharedMesh(name, [&] {
        MeshBuilder badge;
        switch (rank) {
            case RankBadge::Silver: BuildCoin(badge); break;
            case RankBadge::Gold: BuildStar(badge); break;
            case RankBadge::Diamond: BuildDiamond(badge); break;
        }
        return badge.Build(name);
    });
}

}  // namespace content
