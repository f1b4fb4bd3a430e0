// Area-effect and lightning templates with their designer values.
#include "content/combat/EffectTemplates.h"

#include <array>
#include <string>

#include "content/Layers.h"
#include "content/art/ArtLibrary.h"
#include "content/art/EffectModels.h"
#include "content/map/Props.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using Elements = EffectDamage::Elements;

// Turns a table of designer values into the templates for the area effects and adds one for the
// lightning bolt. On the first request Effects() makes a template for every table row and files it
// under the row's element, and AreaEffectTemplate looks it up there. The template's builder,
// BuildEffect, puts the damage component on the root and has AddCloud draw the particles and the
// ring. One range value feeds both the damage and the visuals, so what the player sees matches
// what the effect reaches.
struct EffectValues {
    const char* name;
    Elements element;
    // Reaches the zombies walking beside the one that set it off (roads are 4 wide).
    float range;
    float damage;
    Color color;
};

// Rows may stand in any order, because Effects() files them by element and not by position. The
// names become the template names and the start of the ring materials' names.
constexpr std::array<EffectValues, 6> kEffects{{
    {"AquaBomb", Elements::Aqua, 4.0f, 25.0f, {0.25f, 0.6f, 1.0f}},
    {"LightningStorm", Elements::LightningStorm, 4.5f, 25.0f, {1.0f, 0.95f, 0.35f}},
    {"Plasma", Elements::Plasma, 3.5f, 30.0f, {0.95f, 0.35f, 1.0f}},
    {"Ash", Elements::Ash, 4.0f, 25.0f, {0.45f, 0.4f, 0.38f}},
    {"FrostFire", Elements::FrostFire, 4.0f, 20.0f, {0.6f, 0.9f, 1.0f}},
    {"EnergyBomb", Elements::Energy, 4.5f, 25.0f, {0.4f, 1.0f, 0.7f}},
}};

void AddCloud(GameObject& root, const char* name, const Color& color, float radius) {
    GameObject* cloud = GameObject::Create("Cloud", &root.transform());
    // Particles rise from a flat disc over the road, the effect's reach.
    cloud->transform().SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    auto* particles = cloud->AddComponent<engine::ParticleSystem>();
    particles->main.duration = 1.0f;
    particles->main.loop = true;
    particles->main.startLifetime = engine::ParticleSystem::MinMaxFloat(0.6f, 1.2f);
    particles->main.startSpeed = engine::ParticleSystem::MinMaxFloat(0.5f, 2.0f);
    particles->main.startSize = engine::ParticleSystem::MinMaxFloat(0.2f, 0.5f);
    particles->main.startColor = engine::ParticleSystem::MinMaxColor(color, Color{1.0f, 1.0f, 1.0f});
    // Above what the settings can reach: 60 particles a second living at most 1.2 s makes about 72
    // alive at once. Raise this cap along with the rate or the lifetime.
    particles->main.maxParticles = 96;
    particles->emission.rateOverTime = 60.0f;
    particles->shape.shapeType = engine::ParticleSystem::ShapeType::Cone;
    particles->shape.radius = radius;
    particles->shape.angle = 10.0f;
    AddModelPart(root.transform(), "Ring", engine::vec3::zero, EffectRingMesh(radius),
                 {Paint(std::string(name) + "Ring", color)});
}

void BuildEffect(GameObject& root, const EffectValues& values) {
    auto* effect = root.AddComponent<EffectDamage>();
    // A bit mask, not a layer number: the one bit set is that of the enemy layer.
    effect->enemyLayers = 1 << kEnemyLayer;
    effect->selectedElement = values.element;
    effect->range = values.range;
    effect->damage = values.damage;
    AddCloud(root, values.name, values.color, values.range);
}

// The bolt is a child part, while the sparks are emitted by the root itself. At 40 a second and at
// most 0.4 s of life about 16 sparks are alive, well under the cap of 48.
void BuildLightning(GameObject& root) {
    AddModelPart(root.transform(), "Bolt", engine::vec3::zero, LightningBoltMesh(),
                 {Paint("LightningBolt", Color{1.0f, 1.0f, 0.6f})});
    auto* sparks = root.AddComponent<engine::ParticleSystem>();
    sparks->main.duration = 0.5f;
    sparks->main.loop = true;
    sparks->main.startLifetime = engine::ParticleSystem::MinMaxFloat(0.2f, 0.4f);
    sparks->main.startSpeed = engine::ParticleSystem::MinMaxFloat(2.0f, 5.0f);
    sparks->main.startSize = engine::ParticleSystem::MinMaxFloat(0.05f, 0.15f);
    sparks->main.startColor = Color{1.0f, 0.95f, 0.4f};
    sparks->main.maxParticles = 48;
    sparks->emission.rateOverTime = 40.0f;
    sparks->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    sparks->shape.radius = 0.4f;
}

const std::array<engine::Template, 6>& Effects() {
    static const std::array<engine::Template, 6> templates = [] {
        std::array<engine::Template, 6> made;
        for (std::size_t i = 0; i < kEffects.size(); ++i) {
            const EffectValues& values = kEffects[i];
            // The element's enum value is the slot, so the six elements must have distinct values
            // from 0 to 5; this index is not checked. The builder may keep a reference to its row
            // because kEffects lives as long as the program.
            made[static_cast<std::size_t>(values.element)] =
                engine::Template(values.name, [&values](GameObject& root) { BuildEffect(root, values); });
        }
        return made;
    }();
    return templates;
}

}  // namespace

// The lookup uses at(), so an element value outside the table throws std::out_of_range instead of
// reading past the array.
const engine::Template& AreaEffectTemplate(Elements effect) {
    return Effects().at(static_cast<std::size_t>(effect));
}

const engine::Template& LightningVisual() {
    static const engine::Template lightning("LightningStrike", BuildLightning);
    return lightning;
}

}  // namespace content
