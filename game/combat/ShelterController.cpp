// The Core's health, hits and destruction.
#include "game/combat/ShelterController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/combat/Enemy.h"
#include "game/combat/Turret.h"
#include "game/hud/Notification.h"

// Keeps one Core's health and ends the session when it runs out. Awake claims the static instance
// ahead of Start, and damage and healing both check that claim, so a second Core leaves the health
// bar alone. Either change goes through currentHealth and then ShowHealth, which shows it as a
// share of maxHealth; a strike that leaves nothing calls Die, whose static flags reach enemies and
// turrets together.
void ShelterController::Awake() {
    if (instance) {
        engine::Log::Error("More than one ShelterController Script in Scene");
        return;
    }
    instance = this;
}

void ShelterController::Start() {
    if (!IsTheCore()) return;
    Animator = GetComponent<engine::Animator>();
    audioSource = GetComponent<engine::AudioSource>();
    currentHealth = maxHealth;
    if (engine::GameObject* bar = engine::GameObject::FindWithTag("CoreHealth_Filled"))
        healt_bar = bar->GetComponent<engine::Image>();
    if (engine::GameObject* barAnimation = engine::GameObject::FindWithTag("CoreHealthBar"))
        HealthBarAnimator = barAnimation->GetComponent<engine::Animator>();
}

void ShelterController::TakeDamage(int damage) {
    // Strikes on an unregistered Core must not stop the game nor move the scene's health bar.
    if (!IsTheCore()) return;
    // Health may drop below zero: 5 left and a strike of 20 give -15, so the end test is <= 0
    // rather than equality.
    currentHealth -= static_cast<float>(damage);
    ShowHealth();
    if (audioSource) audioSource->Play();
    if (Animator) Animator->SetTrigger("takeDamage");
    if (HealthBarAnimator) HealthBarAnimator->SetTrigger("isAttack");
    if (currentHealth <= 0.0f) Die();
}

void ShelterController::Die() {
    isDestroy = true;
    if (Animator) Animator->SetBool("isDestroy", true);
    Enemy::isGameFinish = true;
    Turret::isGameFinish = true;
}

void ShelterController::TakeHealth(int value) {
    if (!IsTheCore()) return;
    // 90 of 100 plus 25 stops at 100, which keeps the bar's share at or below 1.
    currentHealth = std::min(maxHealth, currentHealth + static_cast<float>(value));
    ShowHealth();
    if (Notification* queue = Notification::instance.Get()) queue->ShowNotification("Core health increased.", 4.0f);
}

engine::Vector3 ShelterController::GetPosition() const { return transform().position(); }

void ShelterController::ShowHealth() {
    if (healt_bar) healt_bar->SetFillAmount(currentHealth / maxHealth);
}
