// Low-poly zombie bodies.
#include "content/art/ZombieModel.h"

#include "content/art/ArtLibrary.h"
#include "content/art/MeshBuilder.h"
#include "engine/core/GameObject.h"

namespace content {
namespace {

using engine::Vector3;

// Proportions against the height: the hips at 0.46, the shoulders at 0.78, the crown at 1.
constexpr float kHip = 0.46f;
constexpr float kShoulder = 0.78f;
constexpr float kLimbThickness = 0.075f;  // against the height, before bulk

// Sub-mesh indices in the order of the paints in Materials. Body, arm and leg all open four
// sub-meshes, even where some stay empty, so one list serves every part.
enum Tone { kSkin, kShirt, kTrousers, kDark };

std::vector<std::shared_ptr<engine::Material>> Materials(const ZombieLook& look) {
    return {Paint(look.name + "Skin", look.skin), Paint(look.name + "Shirt", look.shirt),
            Paint(look.name + "Trousers", look.trousers), Paint("ZombieDark", {0.12f, 0.1f, 0.1f})};
}

// Torso, neck and head, hunched a little forward, with dark eye holes and mouth on the face.
std::shared_ptr<engine::Mesh> BodyMesh(const ZombieLook& look) {
    const float h = look.height;
    const float w = 0.26f * h * look.bulk;
    MeshBuilder body(4);
    // Moves the origin to the hips and leans everything after it 12 degrees towards +Z, so the
    // heights below are measured from the hips.
    body.Place({0.0f, kHip * h, 0.0f}, {12.0f, 0.0f, 0.0f});
    const float torso = (kShoulder - kHip + 0.04f) * h;
    body.AddBox(kShirt, {0.0f, torso * 0.5f, 0.0f}, {w, torso, w * 0.55f});
    body.AddBox(kTrousers, {0.0f, 0.02f * h, 0.0f}, {w * 1.02f, 0.06f * h, w * 0.58f});
    // The head takes only a quarter of the bulk: at bulk 2 the torso is twice as wide but the head
    // just 1.25 times as large.
    const float headSize = 0.16f * h * (0.75f + 0.25f * look.bulk);
    const Vector3 head{0.0f, torso + 0.03f * h + headSize * 0.5f, 0.04f * h};
    // The neck starts 0.01h inside the torso and ends 0.02h inside the head, which hides both
    // joints.
    body.AddPrism(kSkin, {0.0f, torso - 0.01f * h, 0.02f * h}, 0.04f * h, 0.035f * h, 0.06f * h, 5);
    body.AddBox(kSkin, head, {headSize * 0.9f, headSize, headSize * 0.95f});
    // The head's front lies at 0.475 of headSize, so features centred at 0.48 are half sunk and
    // half raised.
    const float face = head.z + headSize * 0.48f;
    for (float side : {-1.0f, 1.0f})
        body.AddBox(kDark, {side * headSize * 0.22f, head.y + headSize * 0.12f, face}, Vector3{headSize * 0.18f});
    body.AddBox(kDark, {0.0f, head.y - headSize * 0.25f, face}, {headSize * 0.4f, headSize * 0.1f, headSize * 0.1f});
    return body.Build(look.name + "Body");
}

// An arm hanging from its shoulder (the object's origin): sleeve, then bare forearm and hand.
std::shared_ptr<engine::Mesh> ArmMesh(const ZombieLook& look) {
    const float h = look.height;
    const float t = kLimbThickness * h * look.bulk;
    MeshBuilder arm(4);
    const float upper = 0.17f * h;
    const float lower = 0.17f * h;
    // All pieces hang below y = 0, so turning the arm's transform swings it from the shoulder.
    // Sleeve, forearm and hand add up to 0.4h.
    arm.AddBox(kShirt, {0.0f, -upper * 0.5f, 0.0f}, {t * 1.15f, upper, t * 1.15f});
    arm.AddBox(kSkin, {0.0f, -upper - lower * 0.5f, 0.0f}, {t, lower, t});
    arm.AddBox(kSkin, {0.0f, -upper - lower - 0.03f * h, 0.0f}, {t * 1.2f, 0.06f * h, t * 0.7f});
    return arm.Build(look.name + "Arm");
}

// A leg hanging from its hip (the object's origin): trouser leg and a dark shoe pointing forward.
std::shared_ptr<engine::Mesh> LegMesh(const ZombieLook& look) {
    const float h = look.height;
    const float t = kLimbThickness * 1.3f * h * look.bulk;
    // Leaves 0.05h for the shoe, so the sole is kHip * h below the hip and meets the ground when
    // the leg hangs straight.
    const float length = kHip * h - 0.05f * h;
    MeshBuilder leg(4);
    leg.AddPrism(kTrousers, {0.0f, -length, 0.0f}, t * 0.45f, t * 0.6f, length, 4);
    leg.AddBox(kDark, {0.0f, -length - 0.025f * h, 0.03f * h}, {t * 0.9f, 0.05f * h, t * 1.6f});
    return leg.Build(look.name + "Leg");
}

}  // namespace

// Creates a "Model" object under root and hangs the body, arms and legs from it as siblings, so
// each limb can turn without moving the rest. Both arms use one mesh and both legs another. The
// rig returned holds plain pointers to these transforms and is usable only while their objects
// exist.
ZombieRig BuildZombieModel(engine::Transform& root, const ZombieLook& look) {
    const auto materials = Materials(look);
    const float h = look.height;
    ZombieRig rig;
    engine::GameObject* model = engine::GameObject::Create("Model", &root);
    rig.model = &model->transform();
    AddModelPart(*rig.model, "Body", {0.0f, 0.0f, 0.0f}, SharedMesh(look.name + "Body", [&] { return BodyMesh(look); }),
                 materials);
    const auto arm = SharedMesh(look.name + "Arm", [&] { return ArmMesh(look); });
    const auto leg = SharedMesh(look.name + "Leg", [&] { return LegMesh(look); });
    // Half the torso width plus 0.045h times bulk, slightly more than half a sleeve, so the arms
    // hang just clear of the torso.
    const float shoulderX = 0.13f * h * look.bulk + kLimbThickness * 0.6f * h * look.bulk;
    const float hipX = 0.07f * h * look.bulk;
    // The shoulders are 0.32h above the hips, and a 12 degree lean moves that point forward by
    // about 0.067h; change this along with the lean in BodyMesh.
    const float shoulderZ = 0.07f * h;  // the hunch carries the shoulders forward
    rig.leftArm = &AddModelPart(*rig.model, "LeftArm", {-shoulderX, kShoulder * h, shoulderZ}, arm, materials)->transform();
    rig.rightArm = &AddModelPart(*rig.model, "RightArm", {shoulderX, kShoulder * h, shoulderZ}, arm, materials)->transform();
    rig.leftLeg = &AddModelPart(*rig.model, "LeftLeg", {-hipX, kHip * h, 0.0f}, leg, materials)->transform();
    rig.rightLeg = &AddModelPart(*rig.model, "RightLeg", {hipX, kHip * h, 0.0f}, leg, materials)->transform();
    return rig;
}

}  // namespace content
