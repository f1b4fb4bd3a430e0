// Area effects of element combinations.
#include "game/combat/EffectDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/building/UpgadeShop.h"
#include "game/combat/Enemy.h"
#include "game/session/GameManager.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

// Applies an area effect in pulses about a second apart. EventUpdate gathers frame time and calls
// SetEffect, which finds the colliders in range and passes damage and the element name to
// Enemy::TakeDamage. lockBomb starts true and is cleared by the first pulse, so later pulses carry
// zero damage and merely renew the status. Awake must run first, since it fixes the element name
// and the game type used to choose the damage formula.
const char* EffectDamage::NameOf(Elements element) {
    switch (element) {
        case Elements::Aqua: return "Aqua";
        case Elements::LightningStorm: return "LightningStorm";
        case Elements::Plasma: return "Plasma";
        case Elements::Ash: return "Ash";
        case Elements::FrostFire: return "FrostFire";
        case Elements::Energy: return "Energy";
    }
    // Reached only by a value outside the enumeration, such as one cast from an int.
    return "Aqua";
}

void EffectDamage::Awake() {
    element = NameOf(selectedElement);
    selectedGameType = Core::GameManager::gameTypeStatic == Core::GameType::Survival ? 2 : 1;
    lockBomb = true;
}

void EffectDamage::OnEnable() { UpdateManager::SubscribeToUpdate(MakeCallback<&EffectDamage::EventUpdate>(this)); }

void EffectDamage::OnDisable() { UpdateManager::UnsubscribeFromUpdate(MakeCallback<&EffectDamage::EventUpdate>(this)); }

void EffectDamage::EventUpdate() {
    Xtime += engine::Time::deltaTime();
    if (Xtime > 1.0f) {
        // The time beyond one second is dropped rather than carried over, so a long frame causes
        // one pulse, not several.
        Xtime = 0.0f;
        SetEffect();
    }
}

float EffectDamage::EffectLevel(Elements effect) {
    // The effect upgrade shop sells the levels; a scene without it has none.
    const UpgadeShop* shop = UpgadeShop::Instance.Get();
    if (!shop) return 0.0f;
    switch (effect) {
        case Elements::Ash: return shop->ashDamageLevel;
        case Elements::Aqua: return shop->aquaDamageLevel;
        case Elements::Energy: return shop->energyBombDamageLevel;
        case Elements::FrostFire: return shop->frostFireDamageLevel;
        case Elements::LightningStorm:
        case Elements::Plasma: return 0.0f;
    }
    return 0.0f;
}

float EffectDamage::SurvivalDamage() const {
    float bonus = getEffectBonus;
    switch (selectedElement) {
        case Elements::Aqua:
        case Elements::Ash:
        case Elements::Energy: bonus = EffectLevel(selectedElement) * 15.0f; break;
        // Frost Fire takes a flat 1 percent here; its shop level lengthens the status in
        // Enemy::ApplyElement instead.
        case Elements::FrostFire: bonus = 1.0f; break;
        case Elements::LightningStorm:
        case Elements::Plasma: bonus = getEffectBonus; break;
    }
    // Damage 25 with an Ash level of 4 gives a bonus of 60 and a result of 25 + 60 * 0.25 = 40.
    return damage + bonus * (damage / 100.0f);
}

void EffectDamage::SetEffect() {
    engine::Physics::OverlapSphereNonAlloc(transform().position(), range, found_, enemyLayers);
    for (engine::Collider* collider : found_) {
        Enemy* enemy = collider->GetComponent<Enemy>();
        if (!enemy) continue;
        float amount = 0.0f;
        if (lockBomb) {
            // Outside Survival, damage is a percentage of the zombie's own maximum: 25 against a
            // MaxHealth of 200 takes 50.
            amount = selectedGameType == 2 ? engine::Mathf::Round(SurvivalDamage())
                                           : engine::Mathf::Round(damage * (enemy->MaxHealth / 100.0f));
        }
        enemy->TakeDamage(amount, element);
    }
    // Cleared even when the pulse found nobody, so a zombie that walks in later gets the status
    // without the damage.
    lockBomb = false;
}
