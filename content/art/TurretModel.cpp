// Low-poly turrets.
#include "content/art/TurretModel.h"

#include <algorithm>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;
using Type = Turret::TurretType;

// Assembles turret bases and heads from simple pieces and supplies their paints. The public
// functions clamp the stage, form a name from it (and from the type, for heads), and pass
// SharedMesh a lambda that runs BuildBase or BuildHead. BuildHead opens a four-part MeshBuilder
// and hands it to the function for the type, which adds more pieces as the stage rises. These
// numbers are sub-mesh indices and must keep the order of the paints in TurretHeadMaterials.
// Placement is state held in the builder, so a piece meant for the head's own space must come
// after a reset.
enum Tone { kBody, kMetal, kAccent, kTrim };
// The base has its own three sub-meshes, in the order of the paints in TurretBaseMaterials.
enum BaseTone { kStone, kBaseMetal, kBaseTrim };

const Color kMetalColor{0.2f, 0.21f, 0.23f};
const Color kStoneColor{0.5f, 0.5f, 0.52f};
// Grey, steel, then gold: the stage shows at a glance.
const Color kTrimColors[3] = {{0.45f, 0.46f, 0.48f}, {0.72f, 0.75f, 0.8f}, {0.95f, 0.75f, 0.25f}};

// Keeps the stage a valid index into kTrimColors: -1 becomes 0 and 7 becomes 2. The four public
// functions call it before anything else.
int ClampedStage(int stage) { return std::clamp(stage, 0, 2); }

std::string TypeName(Type type) {
    const std::string name(Turret::NameOf(type));
    // A type without a name borrows the machine gun's, so mesh and paint names still get a prefix.
    return name.empty() ? "MachineGun" : name;
}

Color AccentOf(Type type) {
    switch (type) {
        case Type::MachineGun: return {1.0f, 0.55f, 0.15f};
        case Type::Laser: return {0.55f, 0.9f, 1.0f};
        case Type::QuadGun: return {0.35f, 0.55f, 1.0f};
        case Type::Rocket: return {0.9f, 0.2f, 0.15f};
        case Type::Slow: return {0.75f, 0.95f, 1.0f};
    }
    // White for a value that matches none of the cases.
    return {1.0f, 1.0f, 1.0f};
}

// A round barrel along +Z from zStart.
void Barrel(MeshBuilder& head, int tone, float x, float y, float zStart, float length, float radius, int sides = 6) {
    head.Place({x, y, zStart}, {90.0f, 0.0f, 0.0f});
    head.AddPrism(tone, Vector3{0.0f}, radius, radius, length, sides);
    // The reset also drops any placement the caller had set, so a caller must call Place again
    // after a barrel if it needs one.
    head.ResetPlacement();
}

void MachineGunHead(MeshBuilder& head, int stage) {
    head.AddBox(kBody, {0.0f, 0.0f, -0.05f}, {0.6f, 0.42f, 0.65f});
    head.AddBox(kBody, {0.0f, 0.25f, -0.12f}, {0.42f, 0.08f, 0.4f});
    for (float x : {-0.2f, 0.2f}) {
        Barrel(head, kMetal, x, 0.05f, 0.27f, 0.63f, 0.05f);
        head.AddBox(kMetal, {x, 0.05f, 0.34f}, {0.15f, 0.15f, 0.14f});
    }
    // Stage tests are cumulative: stage 2 keeps the stage 1 parts and adds its own.
    if (stage >= 1) {
        // Ammo drums on both cheeks: prisms laid along X (a quarter turn about Z points +Y to -X).
        for (float start : {-0.3f, 0.5f}) {
            // The prism grows towards -X, so one drum spans -0.3 to -0.5 and the other 0.5 to 0.3;
            // both touch the body's sides at 0.3.
            head.Place({start, -0.03f, -0.08f}, {0.0f, 0.0f, 90.0f});
            head.AddPrism(kAccent, Vector3{0.0f}, 0.16f, 0.16f, 0.2f, 8);
            head.ResetPlacement();
        }
    }
    if (stage >= 2) {
        head.AddBox(kTrim, {0.0f, -0.02f, 0.3f}, {0.72f, 0.34f, 0.05f});
        head.AddBox(kAccent, {0.0f, 0.33f, 0.0f}, {0.08f, 0.1f, 0.25f});
        // The muzzle blocks end at z 0.9, flush with the barrels, which run from 0.27 for 0.63.
        for (float x : {-0.2f, 0.2f}) head.AddBox(kMetal, {x, 0.05f, 0.86f}, {0.11f, 0.11f, 0.08f});
    }
}

void LaserHead(MeshBuilder& head, int stage) {
    head.Place({0.0f, 0.02f, -0.4f}, {90.0f, 0.0f, 0.0f});
    head.AddPrism(kBody, Vector3{0.0f}, 0.2f, 0.2f, 0.95f, 8);
    // Each offset is where the previous piece ends: the tube runs from -0.4 to 0.55, the collar to
    // 0.75 and the lens tip to 0.91.
    head.Place({0.0f, 0.02f, 0.55f}, {90.0f, 0.0f, 0.0f});
    head.AddPrism(kMetal, Vector3{0.0f}, 0.24f, 0.12f, 0.2f, 8);
    head.Place({0.0f, 0.02f, 0.75f}, {90.0f, 0.0f, 0.0f});
    head.AddPrism(kAccent, Vector3{0.0f}, 0.1f, 0.0f, 0.16f, 4);
    head.ResetPlacement();
    // Two side plates at first; stage 1 closes the square with plates above and below.
    for (float side : {-1.0f, 1.0f}) head.AddBox(kMetal, {side * 0.24f, 0.02f, -0.1f}, {0.04f, 0.34f, 0.55f});
    if (stage >= 1)
        for (float side : {-1.0f, 1.0f}) head.AddBox(kMetal, {0.0f, 0.02f + side * 0.24f, -0.1f}, {0.34f, 0.04f, 0.55f});
    if (stage >= 2) {
        head.Place({0.0f, 0.02f, 0.25f}, {90.0f, 0.0f, 0.0f});
        head.AddPrism(kTrim, Vector3{0.0f}, 0.32f, 0.32f, 0.07f, 8);
        // The next prism stands upright, so the forward pitch has to be cleared first.
        head.ResetPlacement();
        head.AddPrism(kAccent, {0.0f, 0.24f, -0.25f}, 0.07f, 0.0f, 0.28f, 4);
    }
}

void QuadGunHead(MeshBuilder& head, int stage) {
    head.AddPrism(kBody, {0.0f, -0.22f, -0.05f}, 0.5f, 0.42f, 0.44f, 6);
    for (int i = 0; i < 4; ++i) {
        // The parity of i picks the side and its half picks the row: 0 and 1 are the upper pair, 2
        // and 3 the lower.
        const float x = i % 2 == 0 ? -0.2f : 0.2f;
        const float y = i < 2 ? 0.05f : -0.12f;
        Barrel(head, kMetal, x, y, 0.25f, 0.6f, 0.07f);
    }
    head.AddBox(kAccent, {0.0f, 0.24f, 0.1f}, {0.2f, 0.06f, 0.2f});
    // Centred midway between the rows at 0.05 and -0.12, each brace is tall enough to wrap both
    // barrels on its side.
    if (stage >= 1)
        for (float x : {-0.2f, 0.2f}) head.AddBox(kTrim, {x, -0.035f, 0.42f}, {0.22f, 0.36f, 0.12f});
    if (stage >= 2) {
        for (float side : {-1.0f, 1.0f}) head.AddBox(kBody, {side * 0.5f, -0.02f, -0.02f}, {0.07f, 0.42f, 0.62f});
        head.AddBox(kAccent, {0.0f, 0.32f, -0.05f}, {0.12f, 0.12f, 0.32f});
    }
}

void RocketHead(MeshBuilder& head, int stage) {
    // The grid grows from 2 by 2 to 3 by 2 to 3 by 3, giving 4, 6 and 9 tubes; the pod is sized
    // from it below.
    const int columns = stage == 0 ? 2 : 3;
    const int rows = stage == 2 ? 3 : 2;
    const float pitch = 0.2f;
    const float width = static_cast<float>(columns) * pitch + 0.12f;
    const float height = static_cast<float>(rows) * pitch + 0.12f;
    head.AddBox(kBody, {0.0f, 0.05f, 0.0f}, {width, height, 0.72f});
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // Centres the grid on the pod: three columns sit at -0.2, 0 and 0.2, two at -0.1 and
            // 0.1.
            const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * pitch;
            const float y = 0.05f + (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * pitch;
            // The tubes start at z 0.36, the front face of the pod, which is 0.72 deep.
            Barrel(head, kMetal, x, y, 0.36f, 0.08f, 0.075f, 8);
            head.Place({x, y, 0.44f}, {90.0f, 0.0f, 0.0f});
            head.AddPrism(kAccent, Vector3{0.0f}, 0.05f, 0.0f, 0.12f, 6);
            head.ResetPlacement();
        }
    }
    if (stage >= 1)
        for (float side : {-1.0f, 1.0f}) head.AddBox(kTrim, {side * (width * 0.5f + 0.03f), 0.05f, -0.1f}, {0.06f, 0.2f, 0.4f});
    if (stage >= 2) {
        // The pod is centred at y 0.05, so its top, where the mast starts, is at height / 2 +
        // 0.05, or 0.41 at this stage.
        head.AddPrism(kMetal, {0.0f, height * 0.5f + 0.05f, -0.2f}, 0.03f, 0.03f, 0.15f, 4);
        head.Place({0.0f, height * 0.5f + 0.25f, -0.2f}, {-20.0f, 0.0f, 0.0f});
        head.AddPrism(kTrim, Vector3{0.0f}, 0.18f, 0.1f, 0.05f, 8);
        head.ResetPlacement();
    }
}

void SlowHead(MeshBuilder& head, int stage) {
    head.AddBall(kBody, {0.0f, -0.05f, 0.0f}, {0.45f, 0.3f, 0.45f}, 8, 4);
    head.AddPrism(kMetal, {0.0f, 0.18f, 0.0f}, 0.045f, 0.03f, 0.45f, 5);
    // An inverted pyramid and an upright one share the rim of radius 0.11 at y 0.65 and form the
    // crystal.
    head.AddPrism(kAccent, {0.0f, 0.55f, 0.0f}, 0.0f, 0.11f, 0.1f, 4);
    head.AddPrism(kAccent, {0.0f, 0.65f, 0.0f}, 0.11f, 0.0f, 0.18f, 4);
    // One ring at stage 0 and three at stage 2, with radii 0.22, 0.175 and 0.13 going up.
    for (int ring = 0; ring <= stage; ++ring) {
        const float radius = 0.22f - 0.045f * static_cast<float>(ring);
        head.AddPrism(kTrim, {0.0f, 0.24f + 0.1f * static_cast<float>(ring), 0.0f}, radius, radius, 0.03f, 8);
    }
    if (stage >= 1) {
        for (int prong = 0; prong < 3; ++prong) {
            // Each call replaces the last placement, so the angles are absolute (0, 120, 240) and
            // do not add up.
            head.Place(Vector3{0.0f}, {0.0f, 120.0f * static_cast<float>(prong), 0.0f});
            head.AddPrism(kAccent, {0.0f, -0.1f, 0.42f}, 0.06f, 0.0f, 0.22f, 4);
        }
        head.ResetPlacement();
    }
}

std::shared_ptr<engine::Mesh> BuildHead(Type type, int stage, const std::string& name) {
    // All four sub-meshes exist at every stage, even where a head adds nothing to one, so the
    // paint list keeps its length.
    MeshBuilder head(4);
    switch (type) {
        case Type::MachineGun: MachineGunHead(head, stage); break;
        case Type::Laser: LaserHead(head, stage); break;
        case Type::QuadGun: QuadGunHead(head, stage); break;
        case Type::Rocket: RocketHead(head, stage); break;
        case Type::Slow: SlowHead(head, stage); break;
    }
    return head.Build(name);
}

std::shared_ptr<engine::Mesh> BuildBase(int stage, const std::string& name) {
    MeshBuilder base(3);
    base.AddPrism(kStone, Vector3{0.0f}, 0.7f, 0.6f, 0.35f, 8);
    base.AddPrism(kBaseMetal, {0.0f, 0.35f, 0.0f}, 0.3f, 0.25f, 0.35f, 8);
    if (stage >= 1) {
        base.AddPrism(kStone, Vector3{0.0f}, 0.85f, 0.8f, 0.12f, 8);
        // The plinth has narrowed to about 0.614 at y 0.3, so a band of radius 0.63 just encloses
        // it.
        base.AddPrism(kBaseTrim, {0.0f, 0.3f, 0.0f}, 0.63f, 0.63f, 0.07f, 8);
    }
    if (stage >= 2) {
        for (int corner = 0; corner < 4; ++corner) {
            // Starting at 45 degrees puts the buttresses on the diagonals.
            base.Place(Vector3{0.0f}, {0.0f, 45.0f + 90.0f * static_cast<float>(corner), 0.0f});
            base.AddBox(kBaseTrim, {0.0f, 0.22f, 0.64f}, {0.16f, 0.44f, 0.3f});
        }
        base.ResetPlacement();
        base.AddPrism(kBaseTrim, {0.0f, 0.6f, 0.0f}, 0.3f, 0.3f, 0.06f, 8);
    }
    return base.Build(name);
}

}  // namespace

std::shared_ptr<engine::Mesh> TurretBaseMesh(int stage) {
    stage = ClampedStage(stage);
    // Names count stages from 1, so stage 0 is "TurretBase1". Clamping first gives out-of-range
    // stages the name of the nearest valid one.
    const std::string name = "TurretBase" + std::to_string(stage + 1);
    return SharedMesh(name, [&] { return BuildBase(stage, name); });
}

std::vector<std::shared_ptr<engine::Material>> TurretBaseMaterials(int stage) {
    stage = ClampedStage(stage);
    return {Paint("TurretStone", kStoneColor), Paint("TurretMetal", kMetalColor),
            Paint("TurretTrim" + std::to_string(stage + 1), kTrimColors[stage])};
}

std::shared_ptr<engine::Mesh> TurretHeadMesh(Type type, int stage) {
    stage = ClampedStage(stage);
    const std::string name = TypeName(type) + "Head" + std::to_string(stage + 1);
    return SharedMesh(name, [&] { return BuildHead(type, stage, name); });
}

std::vector<std::shared_ptr<engine::Material>> TurretHeadMaterials(Type type, const Color& body, int stage) {
    stage = ClampedStage(stage);
    const std::string name = TypeName(type);
    // The metal and trim paints carry the same names and colours as in TurretBaseMaterials, so
    // head and base match.
    return {Paint(name + "Body", body), Paint("TurretMetal", kMetalColor), Paint(name + "Accent", AccentOf(type)),
            Paint("TurretTrim" + std::to_string(stage + 1), kTrimColors[stage])};
}

}  // namespace content
