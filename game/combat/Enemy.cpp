// A zombie's walk, strikes, damage and death.
#include "game/combat/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/combat/EffectDamage.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/building/UpgadeShop.h"
#include "game/combat/ShelterController.h"
#include "game/hud/AnimateMoney.h"
#include "game/hud/AnimateXPandMoney.h"
#include "game/hud/DamagePopUp.h"
#include "game/hud/ShowEffectNotification.h"
#include "game/hud/UIManager.h"
#include "game/online/PlayGamesManager.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/session/SessionRecord.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {
// Runs a zombie from its fixed-step callback: ActiveDamage advances the statuses, then the zombie
// either strikes the Core or renews its route to it. Hits enter through TakeDamage, where
// ApplyElement turns the element name into a status timer that ActiveDamage reads on later steps.
// Two base statuses running together may spawn an area template, and the pulses of EffectDamage
// come back in through TakeDamage. Start must have filled the health and references before this
// works, and Die, guarded by isDead, pays the reward and shuts the zombie down.
constexpr int kStrikeCapacity = 16;
}

void Enemy::OnEnable() { UpdateManager::SubscribeToFixedUpdate(MakeCallback<&Enemy::EventFixedUpdate>(this)); }

void Enemy::OnDisable() { UpdateManager::UnsubscribeFromFixedUpdate(MakeCallback<&Enemy::EventFixedUpdate>(this)); }

void Enemy::Start() {
    gameManager = Core::GameManager::Instance;
    upgadeShop = UpgadeShop::Instance;
    playGamesManager = PlayGamesManager::Instance;
    showEffect = ShowEffectNotification::instance;
    if (engine::GameObject* money = engine::GameObject::Find("AnimateMoney")) {
        AnimateMoney = money;
        animateMoney = money->GetComponent<::AnimateMoney>();
    }
    animator = GetComponent<engine::Animator>();
    capsuleCollider = GetComponent<engine::CapsuleCollider>();
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();

    // Health is copied from MaxHealth here, so a change to MaxHealth has to be made before Start
    // to count.
    currentHealth = MaxHealth;
    if (agent && agent->enabled()) {
        agent->speed = startSpeed;
        SetForward(agent->speed);
    }
    // The agent keeps the uncapped speed until an ice status ends and restores this one.
    if (startSpeed > 2.0f) startSpeed = 2.0f;

    if (engine::GameObject* core = engine::GameObject::FindWithTag("Core")) {
        coreObject = core;
        Core = core->GetComponent<ShelterController>();
        // The position is taken once; routing and facing use this copy and do not follow a Core
        // that moves.
        Target = core->transform().position();
    }
    GoTarget();
}

void Enemy::GoTarget() {
    if (!agent || !agent->enabled()) return;
    agent->SetDestination(Target);
    if (agent->remainingDistance() < agent->stoppingDistance) Going();
}

void Enemy::Going() {
    if (agent) SetForward(agent->speed);
}

void Enemy::SetForward(float speed) {
    // sentForward_ starts at -1, which no walking speed equals, so the first speed is sent.
    // Without an animator it stays unchanged.
    if (!animator || speed == sentForward_) return;
    animator->SetFloat("Forward", speed);
    sentForward_ = speed;
}

void Enemy::Idle() {
    if (!agent || !agent->enabled()) return;
    agent->speed = 0.0f;
    SetForward(agent->speed);
}

void Enemy::EventFixedUpdate() {
    // The end of the game also freezes the statuses, because ActiveDamage below is no longer
    // reached.
    if (isGameFinish) {
        if (agent) agent->speed = 0.0f;
        SetForward(0.0f);
        return;
    }
    // The agent's speed is read after the element rules: it is on its way from memory meanwhile.
    agent.Prefetch();
    const float step = engine::Time::deltaTime();
    laserDamagePopUpTime += step;
    // Comes before the SetForward call because ice, frost fire and their end change the agent's
    // speed, and the animation should match it in the same step.
    ActiveDamage();
    if (agent) SetForward(agent->speed);

    if (isAttacking) {
        if (isDead) return;
        const float now = engine::Time::time();
        if (now >= nextAttackTime) {
            Attack();
            // attackRate counts strikes per second: 2 puts the next strike 0.5 s from now.
            // nextAttackTime starts at 0, so the first strike need not wait.
            nextAttackTime = now + 1.0f / attackRate;
        }
        return;
    }
    goTargetTime += step;
    // goTargetTime starts at 4, so the first walking step asks for a route at once; after that it
    // happens about twice a second.
    if (goTargetTime > 0.5f) {
        goTargetTime = 0.0f;
        GoTarget();
    }
    // Passes on roughly one step in 200, and never cuts off a clip that is still playing.
    if (engine::Random::Range(0.0f, 100.0f) >= 99.5f && audioSource && !audioSource->isPlaying()) PlayRandomClip(2);
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Core")) ReadyForAttack();
}

void Enemy::ReadyForAttack() {
    Idle();
    // The height difference is left out so the zombie turns without tilting. Standing almost
    // exactly on the target leaves no direction to look in, hence the length test below.
    const engine::Vector3 toTarget{Target.x - transform().position().x, 0.0f, Target.z - transform().position().z};
    if (engine::SqrMagnitude(toTarget) > 1e-8f) transform().SetRotation(engine::LookRotation(toTarget));
    isAttacking = true;
}

void Enemy::Attack() {
    engine::Collider* hits[kStrikeCapacity];
    const engine::Vector3 centre = AttackPoint ? AttackPoint->position() : transform().position();
    const int count = engine::Physics::OverlapSphereNonAlloc(centre, AttackRange, hits, kStrikeCapacity, enemyLayers);
    for (int i = 0; i < count; ++i) {
        // The Core found in Start takes precedence; the collider's own component is asked only
        // when there is none.
        ShelterController* shelter = Core ? Core.Get() : hits[i]->GetComponent<ShelterController>();
        if (hits[i]->CompareTag("Core") && shelter && shelter->currentHealth > 0.0f) {
            if (animator) animator->SetTrigger("isAttack");
            shelter->TakeDamage(attackDamage);
        } else {
            // A collider that is not a Core with health left ends the attack state, so the next
            // step goes back to routing. Finding no collider at all leaves the state as it was.
            isAttacking = false;
            Idle();
        }
    }
}

void Enemy::TakeDamage(float damage, std::string_view element, std::string_view) {
    currentHealth -= damage;
    if (healthBar) healthBar->SetFillAmount(currentHealth / MaxHealth);
    ApplyElement(damage, element);
    // isDead keeps several hits on a dying zombie from paying the reward twice. The test runs for
    // zero-damage hits too, so health that Burn has taken below zero is acted on here.
    if (currentHealth <= 0.0f && !isDead) Die();
}

void Enemy::Slow(float Amount, std::string_view) {
    // ActiveDamage subtracts this from startSpeed while ice lasts and clears it afterwards. The
    // zero-damage Ice hit starts the timer without a pop-up.
    slowAmount = Amount;
    TakeDamage(0.0f, "Ice");
}

// ---- element rules ---------------------------------------------------------------------------

void Enemy::ApplyElement(float damage, std::string_view element) {
    // One row per element: the timer it sets, for how long, the index into colors and the pop-up
    // style. An element without a row changes no status and shows no pop-up.
    struct Rule {
        std::string_view element;
        float Enemy::*status;
        float seconds;
        std::size_t colour;
        bool isEffect;
    };
    static constexpr Rule kRules[] = {
        {"Fire", &Enemy::fireEffect, 2.0f, 0, false},
        {"Ice", &Enemy::iceEffect, 2.0f, 1, false},
        {"Electricity", &Enemy::ElectricityEffect, 2.0f, 2, false},
        {"BlueFire", &Enemy::bluefireEffect, 2.0f, 3, false},
        {"Aqua", &Enemy::aquaEffect, 3.0f, 1, true},
        {"LightningStorm", &Enemy::LigtningStormEffect, 2.5f, 2, true},
        {"Plasma", &Enemy::plasmaEffect, 2.5f, 2, true},
        {"Ash", &Enemy::ashEffect, 2.0f, 0, true},
        {"FrostFire", &Enemy::frostFireEffect, 2.0f, 3, true},
        {"Energy", &Enemy::energyEffect, 2.0f, 2, true},
    };
    for (const Rule& rule : kRules) {
        if (rule.element != element) continue;
        // The timer is overwritten, not added to, so repeated hits renew a status without piling
        // up time.
        this->*rule.status = rule.seconds;
        // Replaces the table's 2 seconds: each shop level adds 0.1 s, so level 10 gives 2 + 10 * 5
        // * 0.02 = 3 s.
        if (element == "FrostFire" && gameManager && gameManager->gameType == Core::GameType::Survival)
            frostFireEffect = 2.0f + (upgadeShop ? upgadeShop->frostFireDamageLevel : 0.0f) * 5.0f * 0.02f;
        // Must come after the timer is set, because the later pulses of EffectDamage and Slow deal
        // no damage but still have to renew the status.
        if (damage <= 0.0f) return;
        if (element == "Electricity") {
            // A laser hits every step: at most about three pop-ups a second.
            if (laserDamagePopUpTime <= 0.3f) return;
            laserDamagePopUpTime = 0.0f;
        }
        PopUp(damage, rule.colour, rule.isEffect);
        return;
    }
}

void Enemy::ShowIcon(std::size_t index, bool shown) {
    // The initial -1 matches neither state, so the first call for an icon goes through.
    if (iconShown_[index] == static_cast<signed char>(shown)) return;
    iconShown_[index] = static_cast<signed char>(shown);
    if (engine::GameObject* icon = statusImg[index].Get(); icon && icon->activeSelf() != shown) icon->SetActive(shown);
}

// The order matters: rolls and speed use the base statuses as they stand, then running
// combinations rewrite those statuses, and last of all the timers count down. A status set by a
// combination therefore takes effect on speed and icons from the next step.
void Enemy::ActiveDamage() {
    const float step = engine::Time::deltaTime();
    ShowIcon(0, fireEffect > 0.0f);
    if (fireEffect > 0.0f && iceEffect > 0.0f) RollPair(xTime, step, "Aqua Bomb", 1, 2, 1, aquaPrefab, 5.0f);

    if (iceEffect > 0.0f) {
        setEffectOneTime = true;
        ShowIcon(1, true);
        if (agent) {
            // With startSpeed 2, a slow of 0.5 gives 1.5, while 1.8 would give 0.2 and is raised
            // to 0.4. Only frost fire stops the zombie completely.
            agent->speed = startSpeed - slowAmount;
            if (frostFireEffect > 0.0f) {
                agent->speed = 0.0f;
            } else if (agent->speed <= 0.4f) {
                agent->speed = 0.4f;
            }
        }
    } else {
        slowAmount = 0.0f;
        ShowIcon(1, false);
        // The speed is restored once, when ice ends. Doing it on each ice-free step would undo the
        // zero that Idle sets for an attacking zombie.
        if (setEffectOneTime) {
            setEffectOneTime = false;
            if (agent) agent->speed = startSpeed;
            Going();
        }
    }

    ShowIcon(2, ElectricityEffect > 0.0f);
    // This pair and the next share xTime_2, so with fire, ice and electricity all running it
    // advances twice per step and rolls come twice as fast.
    if (ElectricityEffect > 0.0f && iceEffect > 0.0f)
        RollPair(xTime_2, step, "Lightnin Storm", 3, 2, 2, LigtningStormPrefab, 5.0f);
    if (ElectricityEffect > 0.0f && fireEffect > 0.0f)
        RollPair(xTime_2, step, "Plasma", 1, 3, 2, plasmaEffectPrefab, 5.0f);

    ShowIcon(3, bluefireEffect > 0.0f);
    if (bluefireEffect > 0.0f && fireEffect > 0.0f) RollPair(xTime_3, step, "Ash", 1, 4, 6, ashEffectPrefab, 5.0f);
    if (bluefireEffect > 0.0f && iceEffect > 0.0f)
        RollPair(xTime_3, step, "Frost Fire", 2, 4, 3, frostFirePrefab, 4.0f);
    if (bluefireEffect > 0.0f && ElectricityEffect > 0.0f)
        RollPair(xTime_3, step, "Energy Bomb", 4, 3, 2, energyEffectPrefabs, 5.0f);

    if (aquaEffect > 0.0f) {
        slowAmount = 0.5f;
        iceEffect = 3.0f;
    }
    if (LigtningStormEffect > 0.0f) {
        Burn(effectTime, step);
        ElectricityEffect = 3.0f;
        // isEffected limits the lightning visual to one per storm; renewing the storm before it
        // runs out spawns no other.
        if (!isEffected) {
            if (LigtningEffectPrefab) {
                engine::GameObject* lightning = engine::Instantiate(*LigtningEffectPrefab, transform().position(),
                                                                    engine::kIdentityRotation, transform().parent());
                if (lightning) engine::Object::Destroy(lightning, 4.0f);
            }
            isEffected = true;
        }
    } else {
        isEffected = false;
    }
    if (plasmaEffect > 0.0f) {
        fireEffect = 3.0f;
        Burn(effectTimeX, step);
    }
    if (ashEffect > 0.0f) {
        fireEffect = 2.0f;
        bluefireEffect = 2.0f;
    }
    if (frostFireEffect > 0.0f) {
        // Far above any capped startSpeed on purpose of the subtraction: once frost fire ends, the
        // ice it left still holds this value, so the zombie crawls at the 0.4 minimum until ice
        // ends too.
        slowAmount = 50.0f;
        iceEffect = 3.0f;
    }
    if (energyEffect > 0.0f) {
        ElectricityEffect = 2.0f;
        bluefireEffect = 2.0f;
    }
    // Timers keep falling below zero when idle. That is harmless because the rules test for
    // greater than zero and a new hit overwrites the value.
    for (float* timer : {&fireEffect, &iceEffect, &ElectricityEffect, &bluefireEffect, &aquaEffect,
                         &LigtningStormEffect, &plasmaEffect, &ashEffect, &frostFireEffect, &energyEffect})
        *timer -= step;
}

void Enemy::RollPair(float& timer, float step, const char* effectName, int first, int second, int final,
                     const engine::Template* effect, float lifetime) {
    timer += step;
    if (timer < 0.2f) return;
    timer = 0.0f;
    Roll(effectName, first, second, final, effect, lifetime);
}

void Enemy::Roll(const char* effectName, int first, int second, int final, const engine::Template* effect,
                 float lifetime) {
    // effectTriggerChance is the share of rolls that fail: at 99.15 about 0.86 percent succeed, or
    // some 4 percent per second at five rolls a second. Raising it makes combinations rarer.
    if (engine::Random::Range(1.0f, 100.0f) <= effectTriggerChance) return;
    if (showEffect) showEffect->SetAnimation(effectName, first, second, final);
    // Counted before the template is checked, so a combination with no area effect to spawn is
    // still recorded.
    ++SessionRecord::combinations[effectName];
    if (!effect) return;
    if (engine::GameObject* area =
            engine::Instantiate(*effect, transform().position(), engine::kIdentityRotation, nullptr))
        engine::Object::Destroy(area, lifetime);
}

void Enemy::Burn(float& clock, float step) {
    // Five percent of the maximum per second, rounded: a MaxHealth of 300 loses 15. Health falls a
    // little each step, while the pop-up shows the whole second's amount once.
    const float perSecond = engine::Mathf::Round(MaxHealth / 100.0f * 5.0f);
    currentHealth -= perSecond * step;
    // The caller supplies the clock, so a storm and plasma burning together keep separate pop-up
    // rhythms.
    clock += step;
    if (clock > 1.0f) {
        clock = 0.0f;
        PopUp(perSecond, 2, true);
    }
}

void Enemy::PopUp(float amount, std::size_t colour, bool isEffect) {
    DamagePopUp::Create(transform().position() + engine::Vector3{0.0f, 2.0f, 0.0f}, amount, colors[colour], isEffect);
}

void Enemy::Die() {
    ++SessionRecord::kills;
    if (animateMoney) animateMoney->StartAnimateMoney(killValue);
    if (UIManager* hud = UIManager::Instance.Get()) hud->AnimateZombieLeftImage();
    PlayerStats::Money += killValue;
    StartCoroutine(DisableEnemy());
    PlayRandomClip(0);
    isDead = true;
    // Has to precede disabling the agent, since Idle returns early on a disabled one and the
    // walking speed would not be cleared.
    Idle();
    if (agent) agent->SetEnabled(false);
    Core::GameManager::EnemiesAlive -= 1;
    if (gameManager) gameManager->GetXP(xpValue);
    if (AnimateXPandMoney* flyer = AnimateXPandMoney::instance.Get()) {
        if (const engine::Camera* camera = engine::Camera::main())
            flyer->SetAnimateXP(camera->WorldToScreenPoint(transform().position()));
    }
    // Reported at every death; the game service keeps the first.
    if (PlayGamesManager* bridge = playGamesManager.Get()) bridge->UnlockAchievement(ArchievementType::FirstZombie);
    const int variant = engine::Random::Range(0, 4);
    if (animator) {
        animator->SetTrigger("isDeath");
        animator->SetBool("isDeathBool", true);
        animator->SetInteger("DeathTrigger", variant);
    }
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (status) status->SetActive(false);
    // The fixed step goes on until DisableEnemy switches the object off; zeroed timers keep the
    // body from burning or rolling combinations meanwhile.
    aquaEffect = LigtningStormEffect = plasmaEffect = ashEffect = frostFireEffect = energyEffect = 0.0f;
    fireEffect = iceEffect = ElectricityEffect = bluefireEffect = 0.0f;
    if (EnemyUI) EnemyUI->SetActive(false);
}

engine::Routine Enemy::DisableEnemy() {
    co_await engine::WaitForSeconds(5.0f);
    gameObject().SetActive(false);
}

void Enemy::SetTempLevel(int silver, int gold, int diamond) {
    auto show = [](std::vector<engine::Ref<engine::GameObject>>& badges, int count) {
        // Returns before the cast below, where a negative count would become a huge unsigned
        // number. Counts above the number of badges are cut to it, and badges are only switched on
        // here, never off.
        if (count <= 0) return;
        const std::size_t shown = std::min(badges.size(), static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < shown; ++i)
            if (badges[i]) badges[i]->SetActive(true);
    };
    show(rankSilver, silver);
    show(rankGold, gold);
    show(rankDiamond, diamond);
}

void Enemy::PlayRandomClip(std::size_t first) {
    // first selects the group of clips: Die passes 0, the walking sound 2. An index past the end
    // or an empty slot plays nothing.
    const std::size_t index = first + static_cast<std::size_t>(engine::Random::Range(0, 2));
    if (!audioSource || index >= audioClips.size() || !audioClips[index]) return;
    audioSource->clip = audioClips[index];
    audioSource->Play();
}
