// A zombie's walk, strikes, damage and death.
#include "game/combat/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "game/combat/ShelterController.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {
constexpr int kStrikeCapacity = 16;
}

void Enemy::OnEnable() { UpdateManager::SubscribeToFixedUpdate(MakeCallback<&Enemy::EventFixedUpdate>(this)); }

void Enemy::OnDisable() { UpdateManager::UnsubscribeFromFixedUpdate(MakeCallback<&Enemy::EventFixedUpdate>(this)); }

void Enemy::Start() {
    gameManager = Core::GameManager::Instance;
    if (engine::GameObject* money = engine::GameObject::Find("AnimateMoney")) AnimateMoney = money;
    animator = GetComponent<engine::Animator>();
    capsuleCollider = GetComponent<engine::CapsuleCollider>();
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();

    currentHealth = MaxHealth;
    if (agent && agent->enabled()) {
        agent->speed = startSpeed;
        if (animator) animator->SetFloat("Forward", agent->speed);
    }
    // The agent keeps the uncapped speed until an ice status ends and restores this one.
    if (startSpeed > 2.0f) startSpeed = 2.0f;

    if (engine::GameObject* core = engine::GameObject::FindWithTag("Core")) {
        coreObject = core;
        Core = core->GetComponent<ShelterController>();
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
    if (animator && agent) animator->SetFloat("Forward", agent->speed);
}

void Enemy::Idle() {
    if (!agent || !agent->enabled()) return;
    agent->speed = 0.0f;
    if (animator) animator->SetFloat("Forward", agent->speed);
}

void Enemy::EventFixedUpdate() {
    if (isGameFinish) {
        if (agent) agent->speed = 0.0f;
        if (animator) animator->SetFloat("Forward", 0.0f);
        return;
    }
    const float step = engine::Time::deltaTime();
    laserDamagePopUpTime += step;
    ActiveDamage();
    if (animator && agent) animator->SetFloat("Forward", agent->speed);

    if (isAttacking) {
        if (isDead) return;
        const float now = engine::Time::time();
        if (now >= nextAttackTime) {
            Attack();
            nextAttackTime = now + 1.0f / attackRate;
        }
        return;
    }
    goTargetTime += step;
    if (goTargetTime > 0.5f) {
        goTargetTime = 0.0f;
        GoTarget();
    }
    if (engine::Random::Range(0.0f, 100.0f) >= 99.5f && audioSource && !audioSource->isPlaying()) PlayRandomClip(2);
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Core")) ReadyForAttack();
}

void Enemy::ReadyForAttack() {
    Idle();
    const engine::Vector3 toTarget{Target.x - transform().position().x, 0.0f, Target.z - transform().position().z};
    if (engine::SqrMagnitude(toTarget) > 1e-8f) transform().SetRotation(engine::LookRotation(toTarget));
    isAttacking = true;
}

void Enemy::Attack() {
    engine::Collider* hits[kStrikeCapacity];
    const engine::Vector3 centre = AttackPoint ? AttackPoint->position() : transform().position();
    const int count = engine::Physics::OverlapSphereNonAlloc(centre, AttackRange, hits, kStrikeCapacity, enemyLayers);
    for (int i = 0; i < count; ++i) {
        ShelterController* shelter = Core ? Core.Get() : hits[i]->GetComponent<ShelterController>();
        if (hits[i]->CompareTag("Core") && shelter && shelter->currentHealth > 0.0f) {
            if (animator) animator->SetTrigger("isAttack");
            shelter->TakeDamage(attackDamage);
        } else {
            isAttacking = false;
            Idle();
        }
    }
}

void Enemy::ActiveDamage() {
    // The element statuses tick here once turrets bring them.
}

void Enemy::TakeDamage(float damage, std::string_view element, std::string_view) {
    (void)element;  // element statuses and pop-ups come with the turrets
    currentHealth -= damage;
    if (healthBar) healthBar->SetFillAmount(currentHealth / MaxHealth);
    if (currentHealth <= 0.0f && !isDead) Die();
}

void Enemy::Slow(float Amount, std::string_view element) {
    (void)Amount;
    (void)element;
}

void Enemy::Die() {
    PlayerStats::Money += killValue;
    StartCoroutine(DisableEnemy());
    PlayRandomClip(0);
    isDead = true;
    Idle();
    if (agent) agent->SetEnabled(false);
    Core::GameManager::EnemiesAlive -= 1;
    if (gameManager) gameManager->GetXP(xpValue);
    const int variant = engine::Random::Range(0, 4);
    if (animator) {
        animator->SetTrigger("isDeath");
        animator->SetBool("isDeathBool", true);
        animator->SetInteger("DeathTrigger", variant);
    }
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (status) status->SetActive(false);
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
    const std::size_t index = first + static_cast<std::size_t>(engine::Random::Range(0, 2));
    if (!audioSource || index >= audioClips.size() || !audioClips[index]) return;
    audioSource->clip = audioClips[index];
    audioSource->Play();
}
