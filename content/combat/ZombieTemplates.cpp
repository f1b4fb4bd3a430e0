// Zombie templates and their designer values.
#include "content/combat/ZombieTemplates.h"

#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/art/ArtLibrary.h"
#include "content/art/LimbSwing.h"
#include "content/art/RankBadges.h"
#include "content/art/StatusIcons.h"
#include "content/art/ZombieModel.h"
#include "content/audio/SoundBank.h"
#include "content/combat/EffectTemplates.h"
#include "content/map/Props.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/combat/Enemy.h"

namespace content {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::GameObject;

// Builds the two kinds of zombie from one set of steps and two sets of values. BuildZombie puts
// the Enemy component on the root first, then adds the navigation agent, collider, animator,
// voice, body and overhead panel, storing in Enemy the parts it has fields for. Effects that
// element combinations set off come from the effect templates and are linked by address.
// NormalZombie and BigZombie keep their template in a static, and ZombieTemplateNamed finds one of
// them by name.
struct ZombieValues {
    // Names the template and the model, and is also the start of the sound clip names, so renaming
    // a zombie makes it ask for other clips.
    const char* name;
    float health;
    int attackDamage;
    float attackRate;
    float killValue;
    int xpValue;
    float radius;  // body radius in world units
    float height;
    engine::Color skin;
    float bulk;  // body width against a normal zombie's
    engine::Color shirt;
    engine::Color trousers;
};

// A normal zombie dies to a few seconds of one turret's fire; a big one takes a focused defence.
constexpr ZombieValues kNormal{"Zombie", 100.0f, 5, 1.0f, 25.0f, 110, 0.4f, 1.8f, {0.42f, 0.55f, 0.35f},
                             1.0f, {0.35f, 0.38f, 0.45f}, {0.28f, 0.24f, 0.2f}};
// Against the first machine gun stage with its 30 damage a second, 450 health lasts 15 s, where a
// normal zombie's 100 lasts about 3.3 s.
constexpr ZombieValues kBig{"BigZombie", 450.0f, 15, 0.8f, 90.0f, 300, 0.7f, 2.6f, {0.55f, 0.30f, 0.28f},
                          1.5f, {0.42f, 0.3f, 0.22f}, {0.22f, 0.22f, 0.26f}};

// One controller shared by both kinds of zombie, built on the first call. The parameter names and
// types are a contract with the code that sets them.
std::shared_ptr<const engine::AnimatorController> ZombieAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("Forward", AnimatorParameterType::Float);
        c->AddParameter("isAttack", AnimatorParameterType::Trigger);
        c->AddParameter("isDeath", AnimatorParameterType::Trigger);
        c->AddParameter("isDeathBool", AnimatorParameterType::Bool);
        c->AddParameter("DeathTrigger", AnimatorParameterType::Int);
        c->AddState("Idle", 1.0f, true);
        c->AddState("Walk", 1.0f, true);
        c->AddState("Attack", 0.5f);
        c->AddState("Death", 1.2f);
        // Walking starts above 0.1 and ends below it; at exactly 0.1 neither condition holds and
        // the zombie stays in the state it is in.
        c->AddTransition({"Idle", "Walk", {{AnimatorConditionMode::Greater, "Forward", 0.1f}}});
        c->AddTransition({"Walk", "Idle", {{AnimatorConditionMode::Less, "Forward", 0.1f}}});
        c->AddTransition({"", "Attack", {{AnimatorConditionMode::If, "isAttack"}}, false, 1.0f, true});
        // Has no condition: the strike plays out and returns to Idle, and from there a zombie with
        // Forward above 0.1 goes on to Walk.
        c->AddTransition({"Attack", "Idle", {}, true, 1.0f});
        c->AddTransition({"", "Death", {{AnimatorConditionMode::If, "isDeath"}}});
        return c;
    }();
    return controller;
}

// Death groans (entries 0 and 1) and walking groans (2 and 3), each kind of zombie with its own
// voice: "Zombie" -> "ZombieDeath1", ..., "BigZombie" -> "BigZombieDeath1", ...
std::vector<std::shared_ptr<const engine::AudioClip>> ZombieSounds(const std::string& zombie) {
    std::vector<std::shared_ptr<const engine::AudioClip>> sounds;
    for (const char* cry : {"Death1", "Death2", "Groan1", "Groan2"})
        sounds.push_back(SoundBank::Instance().Clip(zombie + cry));
    return sounds;
}

// Makes one row of hidden badges named "Silver1", "Silver2" and so on, and returns them in order,
// so the caller can light them by index.
std::vector<engine::Ref<GameObject>> Badges(engine::Transform& panel, const char* kind, RankBadge rank, int count,
                                            float y, const engine::Color& color) {
    std::vector<engine::Ref<GameObject>> badges;
    for (int i = 0; i < count; ++i) {
        GameObject* badge = AddModelPart(panel, std::string(kind) + std::to_string(i + 1),
                                         {-0.3f + 0.3f * static_cast<float>(i), y, 0.0f}, RankBadgeMesh(rank),
                                         {Paint(std::string("Badge") + kind, color)});
        badge->SetActive(false);
        badges.emplace_back(badge);
    }
    return badges;
}

// The body the walk, the strike and the fall pose.
void AddBody(GameObject& root, const ZombieValues& values) {
    const ZombieRig rig =
        BuildZombieModel(root.transform(), {values.name, values.height, values.bulk, values.skin, values.shirt,
                                            values.trousers});
    // LimbSwing gets the joints that BuildZombieModel has just made, so the model must be built
    // first.
    auto* swing = root.AddComponent<LimbSwing>();
    swing->model = rig.model;
    swing->leftArm = rig.leftArm;
    swing->rightArm = rig.rightArm;
    swing->leftLeg = rig.leftLeg;
    swing->rightLeg = rig.rightLeg;
    // Taller zombies take longer steps: 0.65 * 1.8 = 1.17 for the normal one and 0.65 * 2.6 = 1.69
    // for the big one.
    swing->strideLength = 0.65f * values.height;
}

void BuildZombie(GameObject& root, const ZombieValues& values) {
    root.SetTag("Enemy");
    root.SetLayer(kEnemyLayer);
    auto* enemy = root.AddComponent<Enemy>();
    enemy->MaxHealth = values.health;
    enemy->attackDamage = values.attackDamage;
    enemy->attackRate = values.attackRate;
    enemy->killValue = values.killValue;
    enemy->xpValue = values.xpValue;
    enemy->AttackRange = 0.8f;
    // Seen from the zombie, the enemy is the core. Turrets are on another layer, so this mask
    // leaves them out.
    enemy->enemyLayers = 1 << kCoreLayer;
    // Damage pop-up colours by element group: fire, ice, electricity, blue fire.
    using Effect = EffectDamage::Elements;
    // These templates are statics, so the addresses stored here outlive the zombies that use them.
    enemy->aquaPrefab = &AreaEffectTemplate(Effect::Aqua);
    enemy->LigtningStormPrefab = &AreaEffectTemplate(Effect::LightningStorm);
    enemy->LigtningEffectPrefab = &LightningVisual();
    enemy->plasmaEffectPrefab = &AreaEffectTemplate(Effect::Plasma);
    enemy->ashEffectPrefab = &AreaEffectTemplate(Effect::Ash);
    enemy->frostFirePrefab = &AreaEffectTemplate(Effect::FrostFire);
    enemy->energyEffectPrefabs = &AreaEffectTemplate(Effect::Energy);
    enemy->colors = {engine::Color{1.0f, 0.55f, 0.1f}, engine::Color{0.55f, 0.85f, 1.0f},
                     engine::Color{1.0f, 0.95f, 0.3f}, engine::Color{0.3f, 0.45f, 1.0f}};

    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    // The agent and the collider below take the same radius and height, so the room a zombie needs
    // on its path matches the body that can be hit.
    agent->radius = values.radius;
    agent->height = values.height;
    agent->stoppingDistance = 1.0f;
    agent->acceleration = 12.0f;
    agent->angularSpeed = 360.0f;
    enemy->agent = agent;

    auto* body = root.AddComponent<engine::CapsuleCollider>();
    body->radius = values.radius;
    body->height = values.height;
    // The root is at the feet, so the capsule is raised by half its height: centred at 0.9, a
    // normal zombie's reaches from 0 to 1.8.
    body->center = {0.0f, values.height * 0.5f, 0.0f};

    root.AddComponent<engine::Animator>()->SetController(ZombieAnimations());
    auto* voice = root.AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    voice->spatialBlend = 1.0f;
    voice->minDistance = 12.0f;  // world units: a crowd's groans fade sooner than the turrets
    enemy->audioSource = voice;
    enemy->audioClips = ZombieSounds(values.name);

    AddBody(root, values);
    GameObject* attackPoint = GameObject::Create("AttackPoint", &root.transform());
    // Half way up the body and 0.4 in front of its surface: z is 0.8 for a normal zombie and 1.1
    // for a big one. Being a child of the root, the point turns with the zombie.
    attackPoint->transform().SetLocalPosition({0.0f, values.height * 0.5f, values.radius + 0.4f});
    enemy->AttackPoint = &attackPoint->transform();

    // The panel above the head: status icons and rank badges.
    GameObject* panel = GameObject::Create("EnemyUI", &root.transform());
    // Placed by body height: 2.2 above the ground for a normal zombie, 3.0 for a big one.
    panel->transform().SetLocalPosition({0.0f, values.height + 0.4f, 0.0f});
    enemy->EnemyUI = panel;
    GameObject* status = GameObject::Create("Status", &panel->transform());
    status->transform().SetLocalPosition({0.0f, 0.25f, 0.0f});  // the icons clear the top row of badges
    enemy->status = status;
    const engine::Color statusColors[4] = {{1, 0.4f, 0.1f}, {0.5f, 0.8f, 1}, {1, 1, 0.3f}, {0.3f, 0.4f, 1}};
    const char* statusNames[4] = {"Fire", "Ice", "Electricity", "BlueFire"};
    // One index ties together the name, the colour, the StatusIcon value and the slot in
    // statusImg, so all four must keep the order fire, ice, electricity, blue fire. The icons
    // stand at x = -0.45, -0.15, 0.15 and 0.45, hidden at first.
    for (int i = 0; i < 4; ++i) {
        const auto shape = static_cast<StatusIcon>(i);
        GameObject* icon = AddModelPart(status->transform(), statusNames[i],
                                        {-0.45f + 0.3f * static_cast<float>(i), 0.5f, 0}, StatusIconMesh(shape),
                                        {Paint("Status" + StatusIconName(shape), statusColors[i])});
        icon->SetActive(false);
        enemy->statusImg[static_cast<std::size_t>(i)] = icon;
    }
    // Three rows stacked 0.2 apart, with diamond on top at 0.4. The status icons are at 0.25 + 0.5
    // = 0.75 in the same panel, above that row.
    enemy->rankSilver = Badges(panel->transform(), "Silver", RankBadge::Silver, 3, 0.0f, {0.8f, 0.8f, 0.85f});
    enemy->rankGold = Badges(panel->transform(), "Gold", RankBadge::Gold, 3, 0.2f, {1.0f, 0.8f, 0.2f});
    enemy->rankDiamond = Badges(panel->transform(), "Diamond", RankBadge::Diamond, 3, 0.4f, {0.6f, 0.9f, 1.0f});
}

}  // namespace

const engine::Template& NormalZombie() {
    // Needs no capture, because kNormal is a constant that lives as long as the program.
    static const engine::Template zombie(kNormal.name, [](GameObject& root) { BuildZombie(root, kNormal); });
    return zombie;
}

const engine::Template& BigZombie() {
    static const engine::Template zombie(kBig.name, [](GameObject& root) { BuildZombie(root, kBig); });
    return zombie;
}

// Matches the exact spelling, case included. The key for the normal zombie is "NormalZombie", not
// its template name "Zombie", which gives null like any unknown name, so callers must check the
// result.
const engine::Template* ZombieTemplateNamed(std::string_view name) {
    if (name == "NormalZombie") return &NormalZombie();
    if (name == "BigZombie") return &BigZombie();
    return nullptr;
}

}  // namespace content
