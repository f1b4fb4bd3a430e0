// Turret and projectile templates and their designer values.
#include "content/combat/TurretTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/art/ArtLibrary.h"
#include "content/art/ProjectileModel.h"
#include "content/art/TurretModel.h"
#include "content/audio/SoundBank.h"
#include "content/map/Props.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "game/combat/BulletController.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using Type = Turret::TurretType;

// Turns the kTypes table into turret and projectile templates, one for each type and stage.
// TurretTemplate and ProjectileTemplate fill a flat static array on their first call and pick from
// it with type * kTurretStages + stage, after TypeIndex and StageIndex have brought the arguments
// into range. BuildTurret assembles the object tree and stores its parts in the Turret component;
// for the gun and rocket types it also links the projectile template of the same stage and the
// shared muzzle flash. BuildProjectile in turn links the rocket blast where the stage has an
// explosion radius.
constexpr int kTypeCount = 5;
// Used as the ending of template names, as in "MachineGunTurret_Stage_1" or "RocketBullet_Max".
constexpr const char* kStageNames[kTurretStages] = {"Stage_1", "Stage_2", "Max"};

// One stage of one turret. A normal zombie (100 health) falls to one turret in about 1.5 to 3.5 s.
struct StageValues {
    float range;         // world units
    // Zero for the laser and the slow turret; BuildTurret then puts 1 in the component instead.
    float fireRate;      // shots per second (projectile turrets)
    float bulletDamage;  // per projectile
    int damageOverTime;  // laser damage per second
    float slowAmount;    // speed taken off per slow pulse, world units per second
    // Zero means a tracer without a blast; anything above zero makes BuildProjectile choose the
    // rocket model and the explosion.
    float explosionRadius;
};

// What stays the same for a turret type through all its stages, together with the values that
// change by stage.
struct TypeValues {
    const char* name;
    Turret::Elements element;
    // Zero marks a turret that fires no projectile; ProjectileTemplate relies on this to turn such
    // requests away.
    float bulletSpeed;
    Color body;
    std::array<StageValues, kTurretStages> stages;
};

// Rows must follow the numbering of Turret::TurretType, because the enum value is used as the
// index. To compare types, multiply fire rate by bullet damage: in the first stage the machine gun
// gives 3 * 10 = 30 a second and the quad gun 5 * 6 = 30, level with the laser's 30, while the
// rocket's 0.7 * 35 = 24.5 comes with a blast radius.
const TypeValues kTypes[kTypeCount] = {
    {"MachineGun", Turret::Elements::Fire, 70.0f, {0.55f, 0.55f, 0.6f},
     {{{8.0f, 3.0f, 10.0f, 0, 0, 0}, {9.0f, 3.5f, 13.0f, 0, 0, 0}, {10.0f, 4.0f, 17.0f, 0, 0, 0}}}},
    {"Laser", Turret::Elements::Electricity, 0.0f, {0.3f, 0.45f, 0.8f},
     {{{8.0f, 0, 0, 30, 0, 0}, {9.0f, 0, 0, 45, 0, 0}, {10.0f, 0, 0, 65, 0, 0}}}},
    {"QuadGun", Turret::Elements::BlueFire, 70.0f, {0.25f, 0.35f, 0.7f},
     {{{7.0f, 5.0f, 6.0f, 0, 0, 0}, {8.0f, 6.0f, 8.0f, 0, 0, 0}, {9.0f, 7.0f, 10.0f, 0, 0, 0}}}},
    {"Rocket", Turret::Elements::Fire, 35.0f, {0.6f, 0.3f, 0.25f},
     {{{10.0f, 0.7f, 35.0f, 0, 0, 2.5f}, {11.0f, 0.8f, 50.0f, 0, 0, 3.0f}, {12.0f, 0.9f, 70.0f, 0, 0, 3.5f}}}},
    {"Slow", Turret::Elements::Ice, 0.0f, {0.5f, 0.8f, 0.95f},
     {{{7.0f, 0, 0, 0, 0.5f, 0}, {8.0f, 0, 0, 0, 0.8f, 0}, {9.0f, 0, 0, 0, 1.1f, 0}}}},
};

// Gives a row of kTypes that can be indexed without a further check. A value such as -1 or 5 is
// logged and becomes 0, the machine gun.
int TypeIndex(Type type) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < kTypeCount) return index;
    engine::Log::Error("Turret templates: unknown turret type " + std::to_string(index) +
                       "; the machine gun is given.");
    return 0;
}

// Clamps to the nearest end and logs it: -1 becomes 0, and 3 becomes 2, the "Max" stage.
int StageIndex(int stage) {
    if (stage >= 0 && stage < kTurretStages) return stage;
    const int nearest = stage < 0 ? 0 : kTurretStages - 1;
    engine::Log::Error("Turret templates: stage " + std::to_string(stage) + " is not 0 to " +
                       std::to_string(kTurretStages - 1) + "; stage " + std::to_string(nearest) + " is given.");
    return nearest;
}

// Makes a new material on every call, so a change to one turret's beam or range circle material
// does not reach another's.
std::shared_ptr<engine::Material> Plain(const char* name, const Color& color, const char* shader = "Standard") {
    auto material = std::make_shared<engine::Material>(shader, name);
    material->SetColor(color);
    return material;
}

// Gives one of two shared controllers: `pulse` picks the one for the slow turret, otherwise it is
// the one for turrets that shoot. Both are built on the first call, whichever is asked for.
std::shared_ptr<const engine::AnimatorController> Animations(bool pulse) {
    auto make = [](bool isPulse) {
        auto c = std::make_shared<engine::AnimatorController>();
        using engine::AnimatorParameterType;
        // The name is the same in both controllers but the type is not, so code that sets it must
        // use the trigger call for shooting turrets and the bool call for the slow turret.
        c->AddParameter("isAttack", isPulse ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger);
        c->AddState("Idle", 1.0f, true);
        c->AddState("Attack", 0.2f);
        if (isPulse) {
            // The pulse stays in Attack for as long as the bool is true and goes back to Idle when
            // it is cleared.
            c->AddTransition({"Idle", "Attack", {{engine::AnimatorConditionMode::If, "isAttack"}}});
            c->AddTransition({"Attack", "Idle", {{engine::AnimatorConditionMode::IfNot, "isAttack"}}});
        } else {
            c->AddTransition({"", "Attack", {{engine::AnimatorConditionMode::If, "isAttack"}}, false, 1.0f, true});
            // Carries no condition, so a shot returns to Idle by itself and the trigger needs no
            // counterpart.
            c->AddTransition({"Attack", "Idle", {}, true, 1.0f});
        }
        // Names the pointer-to-const type, so that both statics already have the type the function
        // returns.
        return std::shared_ptr<const engine::AnimatorController>(c);
    };
    static const auto shots = make(false);
    static const auto pulses = make(true);
    return pulse ? pulses : shots;
}

std::shared_ptr<const engine::AudioClip> Sound(Type type) {
    // In the order of Turret::TurretType, like kTypes. The index below is not checked, so the type
    // has to be a valid one; BuildTurret receives its type from a loop over the table.
    static constexpr std::array<const char*, kTypeCount> kNames{"MachineGunShot", "LaserHum", "QuadGunShot",
                                                                "RocketLaunch", "SlowPulse"};
    return SoundBank::Instance().Clip(kNames[static_cast<std::size_t>(type)]);
}

// Frames of the crackling beam: bands of light that shift from frame to frame.
std::vector<std::shared_ptr<engine::Texture2D>> BeamFrames() {
    static const std::vector<std::shared_ptr<engine::Texture2D>> frames = [] {
        std::vector<std::shared_ptr<engine::Texture2D>> made;
        for (int f = 0; f < 4; ++f) {
            auto frame = std::make_shared<engine::Texture2D>(8, 2, "Beam" + std::to_string(f));
            for (int x = 0; x < 8; ++x) {
                // Lights every fourth column and moves the band one column to the left per frame:
                // columns 0 and 4 in frame 0, 3 and 7 in frame 1, 2 and 6 in frame 2, 1 and 5 in
                // frame 3. Frame 4 would equal frame 0, so the four frames loop without a jump.
                const float glow = (x + f) % 4 == 0 ? 1.0f : 0.55f;
                for (int y = 0; y < 2; ++y) frame->SetPixel(x, y, Color{0.6f * glow, 0.85f * glow, glow, 1.0f});
            }
            made.push_back(std::move(frame));
        }
        return made;
    }();
    // The caller gets its own vector, but the pointers in it lead to the same four textures for
    // every laser turret.
    return frames;
}

// Sets up a single puff: no looping and a rate of zero, so the particles come from the burst
// alone. The system is returned so that a caller can change it, as the laser's impact does.
engine::ParticleSystem* Sparks(GameObject& holder, const Color& color, int burst, float lifetime) {
    auto* sparks = holder.AddComponent<engine::ParticleSystem>();
    sparks->main.loop = false;
    sparks->main.duration = lifetime;
    sparks->main.startLifetime = engine::ParticleSystem::MinMaxFloat(lifetime * 0.5f, lifetime);
    sparks->main.startSpeed = engine::ParticleSystem::MinMaxFloat(1.0f, 4.0f);
    sparks->main.startSize = engine::ParticleSystem::MinMaxFloat(0.1f, 0.3f);
    sparks->main.startColor = color;
    // Must stay above the largest burst asked for, which is the 40 of the rocket blast.
    sparks->main.maxParticles = 64;
    sparks->emission.rateOverTime = 0.0f;
    sparks->emission.bursts = {engine::ParticleSystem::Burst{0.0f, burst, 1, 0.01f}};
    sparks->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    sparks->shape.radius = 0.2f;
    return sparks;
}

// The boom, heard from where the rocket burst.
void AddBlastSound(GameObject& blast) {
    // Unlike the turret's voice, this source leaves playOnAwake at its default, and nothing here
    // starts it by hand.
    auto* boom = blast.AddComponent<engine::AudioSource>();
    boom->spatialBlend = 1.0f;
    boom->minDistance = 25.0f;  // world units: a blast is heard across much of the map
    boom->clip = SoundBank::Instance().Clip("RocketExplosion");
}

void BuildProjectile(GameObject& root, const TypeValues& values, const StageValues& stage) {
    auto* bullet = root.AddComponent<BulletController>();
    bullet->enemyLayers = 1 << kEnemyLayer;
    bullet->speed = values.bulletSpeed;
    bullet->bulletDamage = stage.bulletDamage;
    bullet->explosionRadius = stage.explosionRadius;
    // The radius alone decides between rocket and tracer, not the turret type. A gun stage given a
    // radius in the table would therefore fire rockets that burst.
    if (stage.explosionRadius > 0.0f) {
        bullet->impactEffect = &RocketExplosion();
        AddModelPart(root.transform(), "Rocket", {0, 0, 0}, RocketMesh(), RocketMaterials());
    } else {
        AddModelPart(root.transform(), "Tracer", {0, 0, 0}, TracerMesh(), {Paint("Tracer", {1.0f, 0.85f, 0.4f})});
    }
}

// Both indexes are used unchecked, so they must come from the table loops and not straight from a
// caller of TurretTemplate.
void BuildTurret(GameObject& root, Type type, int stageIndex) {
    const TypeValues& values = kTypes[static_cast<int>(type)];
    const StageValues& stage = values.stages[static_cast<std::size_t>(stageIndex)];
    // Size by stage: 1.0, 1.12 and 1.24. It scales the head and the laser beam's width, while the
    // base gets its stage through its mesh.
    const float grow = 1.0f + 0.12f * static_cast<float>(stageIndex);
    root.SetTag("Turret");
    root.SetLayer(kTurretLayer);

    auto* turret = root.AddComponent<Turret>();
    turret->selectedTurretType = type;
    turret->selectedElement = values.element;
    turret->enemyLayers = 1 << kEnemyLayer;
    turret->range = stage.range;
    // A zero in the table means the value does not apply to this type. The component gets a
    // positive fallback in its place, here and in the next two lines, so a laser has a fire rate
    // of 1 and a machine gun a damageOverTime of 30.
    turret->fireRate = stage.fireRate > 0.0f ? stage.fireRate : 1.0f;
    turret->damageOverTime = stage.damageOverTime > 0 ? stage.damageOverTime : 30;
    turret->SlowTurretSlowAmount = stage.slowAmount > 0.0f ? stage.slowAmount : 0.1f;
    // Both flags are derived from the type, so they cannot disagree with selectedTurretType.
    turret->useLaser = type == Type::Laser;
    turret->useSlowTurret = type == Type::Slow;

    root.AddComponent<engine::Animator>()->SetController(Animations(type == Type::Slow));
    auto* voice = root.AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    voice->spatialBlend = 1.0f;
    voice->minDistance = 20.0f;  // world units: full loudness near where the camera looks
    voice->volume = 0.6f;
    // The laser's hum runs on while it fires; the other sounds belong to single shots or pulses.
    voice->loop = type == Type::Laser;
    voice->clip = Sound(type);

    AddModelPart(root.transform(), "Base", {0, 0, 0}, TurretBaseMesh(stageIndex), TurretBaseMaterials(stageIndex));
    GameObject* head = GameObject::Create("Head", &root.transform());
    head->transform().SetLocalPosition({0, 0.9f, 0});
    head->transform().SetLocalScale({grow, grow, grow});
    AddModelPart(head->transform(), "Housing", {0, 0, 0}, TurretHeadMesh(type, stageIndex),
                 TurretHeadMaterials(type, values.body, stageIndex));
    // Only the head turns. The housing, the fire points and the laser glow hang under it and turn
    // and grow with it, while the base stays put under the root.
    turret->partToRotate = &head->transform();
    for (int i = 0; i < 2; ++i) {
        GameObject* muzzle = GameObject::Create("FirePoint" + std::to_string(i), &head->transform());
        // Two muzzles side by side, at x = -0.2 and 0.2. The head's scale applies to them too, so
        // at "Max" they sit 0.9 * 1.24 = 1.116 in front of the head's centre.
        muzzle->transform().SetLocalPosition({(static_cast<float>(i) - 0.5f) * 0.4f, 0.05f, 0.9f});
        turret->firePoint.emplace_back(&muzzle->transform());
    }

    // Under the root and not the head, so this point 5 units ahead keeps its place when the head
    // turns.
    GameObject* front = GameObject::Create("FrontSite", &root.transform());
    front->transform().SetLocalPosition({0, 0.9f, 5.0f});
    turret->frontSite = &front->transform();

    GameObject* ammo = GameObject::Create("AmmoBox", &root.transform());
    turret->ammoBoxLocation = &ammo->transform();

    // The range circle: its points are drawn 6.6 times larger than the world, so its object is
    // scaled down to match.
    GameObject* circle = GameObject::Create("RangeCircle", &root.transform());
    // A range of 8 is drawn with a radius of 52.8, and the scale brings it back to 8. The factor
    // has to change together with the one used where the points are set.
    circle->transform().SetLocalScale({1.0f / 6.6f, 1.0f / 6.6f, 1.0f / 6.6f});
    auto* ring = circle->AddComponent<engine::LineRenderer>();
    // The points must be in local space, or the scale above would have no effect on them.
    ring->useWorldSpace = false;
    ring->startWidth = ring->endWidth = 0.08f;
    ring->SetSharedMaterial(Plain("RangeCircle", {0.4f, 0.9f, 1.0f, 0.6f}, "Transparent"));
    ring->SetEnabled(false);
    turret->line = ring;
    turret->segments = 40;

    switch (type) {
        case Type::MachineGun:
        case Type::QuadGun:
        case Type::Rocket:
            // These three types have a bullet speed above zero, so the request gives their own
            // projectile and not the machine gun's.
            turret->bulletPrefab = &ProjectileTemplate(type, stageIndex);
            turret->bulletFireEffect = &MuzzleFlash();
            break;
        case Type::Laser: {
            // Not stored in a Turret field, as the range circle is. It is the one LineRenderer on
            // the root itself, because the circle's sits on a child; keep it so, or a lookup on
            // the root becomes ambiguous.
            auto* beam = root.AddComponent<engine::LineRenderer>();
            beam->SetPositionCount(3);
            beam->startWidth = 0.12f * grow;
            beam->endWidth = 0.2f * grow;
            beam->SetSharedMaterial(Plain("LaserBeam", {0.6f, 0.85f, 1.0f, 0.9f}, "Particles/Additive"));
            beam->SetEnabled(false);
            turret->electricTextures = BeamFrames();
            turret->fps = 30.0f;
            GameObject* impact = GameObject::Create("LaserImpact", &root.transform());
            // Starts from the single puff and makes it a steady stream: looping, 40 particles a
            // second and no burst. It does not play on its own, since the laser is not firing when
            // the turret appears.
            auto* sparks = Sparks(*impact, {0.6f, 0.85f, 1.0f}, 0, 0.4f);
            sparks->main.loop = true;
            sparks->main.playOnAwake = false;
            sparks->emission.rateOverTime = 40.0f;
            sparks->emission.bursts.clear();
            turret->laserImpactEffect = sparks;
            // Centred between the two fire points, at the same height and depth, and hidden until
            // the turret shows it.
            GameObject* glow = AddModelPart(head->transform(), "Beam", {0, 0.05f, 0.9f}, LaserGlowMesh(),
                                            {Paint("LaserGlow", {0.6f, 0.85f, 1.0f})});
            glow->SetActive(false);
            turret->Beam = glow;
            break;
        }
        // The slow turret needs no projectile or beam; its flag, slow amount and animation were
        // set above.
        case Type::Slow: break;
    }
}

template <std::size_t N>
using Templates = std::array<engine::Template, N>;

}  // namespace

// The slot is type * 3 + stage: the rocket (3) in its second stage (1) is slot 10,
// "RocketTurret_Stage_2". The templates live in a static, so the returned reference and its
// address stay valid after the call.
const engine::Template& TurretTemplate(Type type, int stage) {
    static const Templates<kTypeCount * kTurretStages> turrets = [] {
        Templates<kTypeCount * kTurretStages> made;
        for (int t = 0; t < kTypeCount; ++t)
            for (int s = 0; s < kTurretStages; ++s)
                made[static_cast<std::size_t>(t * kTurretStages + s)] =
                    engine::Template(std::string(kTypes[t].name) + "Turret_" + kStageNames[s],
                                     [t, s](GameObject& root) { BuildTurret(root, static_cast<Type>(t), s); });
        return made;
    }();
    return turrets[static_cast<std::size_t>(TypeIndex(type) * kTurretStages + StageIndex(stage))];
}

// The array has a slot for every type, which keeps the index formula the same as for turrets, but
// the slots of the laser and slow turret are not given out.
const engine::Template& ProjectileTemplate(Type type, int stage) {
    static const Templates<kTypeCount * kTurretStages> projectiles = [] {
        Templates<kTypeCount * kTurretStages> made;
        for (int t = 0; t < kTypeCount; ++t)
            for (int s = 0; s < kTurretStages; ++s)
                made[static_cast<std::size_t>(t * kTurretStages + s)] =
                    engine::Template(std::string(kTypes[t].name) + "Bullet_" + kStageNames[s],
                                     [t, s](GameObject& root) {
                                         const auto stage = static_cast<std::size_t>(s);
                                         BuildProjectile(root, kTypes[t], kTypes[t].stages[stage]);
                                     });
        return made;
    }();
    int index = TypeIndex(type);
    // Falls back by type and keeps the stage: a laser at stage 2 gets slot 0 * 3 + 2, the machine
    // gun's "Max" projectile. An unknown type has already become 0 here, so it is not reported a
    // second time.
    if (kTypes[index].bulletSpeed <= 0.0f) {
        engine::Log::Error(std::string("Turret templates: the ") + kTypes[index].name +
                           " turret fires no projectile; the machine gun's is given.");
        index = 0;
    }
    return projectiles[static_cast<std::size_t>(index * kTurretStages + StageIndex(stage))];
}

const engine::Template& MuzzleFlash() {
    static const engine::Template flash("MuzzleFlash", [](GameObject& root) {
        AddModelPart(root.transform(), "Flash", {0, 0, 0.1f}, MuzzleFlashMesh(), {Paint("MuzzleFlash", {1.0f, 0.8f, 0.3f})});
    });
    return flash;
}

// One template serves every rocket stage, so the burst looks the same whatever the stage's
// explosion radius is.
const engine::Template& RocketExplosion() {
    static const engine::Template blast("RocketExplosion", [](GameObject& root) {
        AddBlastSound(root);
        Sparks(root, {1.0f, 0.55f, 0.15f}, 40, 0.8f);
    });
    return blast;
}

}  // namespace content
