// A projectile's flight, its hit and the rocket's explosion.
#include "game/combat/BulletController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/Enemy.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {
// Moves a pooled projectile to its target and delivers the damage. Seek stores the target and the
// boosted damage, and EventUpdate, subscribed while the component is enabled, steps towards the
// target until HitTarget damages it or calls Explode. Both ways of hitting end in Damage, which
// reads bulletDamage, so the boost must stay in place until the damage is dealt. RestoreDamage
// then brings back the base value for the next flight.
constexpr float kImpactSeconds = 2.0f;
}

void BulletController::OnEnable() {
    UpdateManager::SubscribeToUpdate(MakeCallback<&BulletController::EventUpdate>(this));
    // Written as a negated comparison so that NaN, which fails any comparison, is reported too;
    // reportedSpeed_ limits the warning to one per instance.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        if (!reportedSpeed_)
            engine::Log::Warning("BulletController '" + gameObject().name() + "': speed " + std::to_string(speed) +
                                 " is not a positive number; the projectile cannot reach its target.");
        reportedSpeed_ = true;
    }
}

void BulletController::OnDisable() {
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&BulletController::EventUpdate>(this));
    // However the flight ends, the projectile goes back to the pool with its base damage.
    RestoreDamage();
}

void BulletController::RestoreDamage() {
    if (!boosted_) return;
    bulletDamage = firstdamage;
    boosted_ = false;
}

void BulletController::Seek(engine::Transform* newTarget, std::string_view newElement, std::string_view newTurretType,
                            int passiveDamage) {
    RestoreDamage();  // a flight that never ended must not stack its boost onto this one
    firstdamage = bulletDamage;
    target = newTarget;
    element = newElement;
    turretType = newTurretType;
    // With a base of 5 and 20 percent passive damage the flight deals 5 + 5 * 20 / 100 = 6, while
    // firstdamage keeps the 5.
    bulletDamage = bulletDamage + bulletDamage * static_cast<float>(passiveDamage) / 100.0f;
    boosted_ = true;
}

void BulletController::Init(const engine::Vector3& position) { transform().SetPosition(position); }

void BulletController::EventUpdate() {
    if (!target) {
        RestoreDamage();
        gameObject().SetActive(false);
        return;
    }
    const engine::Vector3 goal = target->position();
    const engine::Vector3 d = goal - transform().position();
    const float distanceThisFrame = speed * engine::Time::deltaTime();
    // At speed 70 and a frame of 0.02 s the step is 1.4 units: a target that near is hit now, so
    // the projectile cannot overshoot and circle it. This also keeps a zero-length d away from
    // Normalized.
    if (engine::Magnitude(d) <= distanceThisFrame) {
        HitTarget();
        return;
    }
    if (!(distanceThisFrame > 0.0f)) return;  // paused, or a speed that goes nowhere
    transform().Translate(engine::Normalized(d) * distanceThisFrame);
    transform().LookAt(goal);
}

void BulletController::HitTarget() {
    if (explosionRadius > 0.0f)
        Explode();
    else
        Damage(target.Get());
    // Must follow the damage calls above; boosted_ turns a second restore from OnDisable into a
    // no-op.
    RestoreDamage();
    gameObject().SetActive(false);
}

void BulletController::Explode() {
    if (impactEffect && impactEffect->IsValid()) {
        if (engine::GameObject* impact =
                engine::Instantiate(*impactEffect, transform().position(), transform().rotation()))
            engine::Object::Destroy(impact, kImpactSeconds);
    }
    // An infinite radius passes the test in HitTarget and is stopped here, after the impact effect
    // has been shown.
    if (!std::isfinite(explosionRadius)) {
        engine::Log::Warning("BulletController '" + gameObject().name() + "': explosion radius " +
                             std::to_string(explosionRadius) + " is not finite; the explosion reaches nobody.");
        return;
    }
    engine::Physics::OverlapSphereNonAlloc(transform().position(), explosionRadius, blastHits_, enemyLayers);
    for (engine::Collider* hit : blastHits_)
        if (hit->CompareTag("Enemy")) Damage(&hit->transform());
}

void BulletController::Damage(engine::Transform* hit) {
    if (!hit) return;
    if (Enemy* enemy = hit->GetComponent<Enemy>()) enemy->TakeDamage(bulletDamage, element, turretType);
}
