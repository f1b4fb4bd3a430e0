// A turret's target choice, aiming, and its three ways of attacking.
#include "game/combat/Turret.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/BulletController.h"
#include "game/combat/Enemy.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {

// A height difference of more than this below the turret hides a zombie from it.
constexpr float kHeightTolerance = 1.5f;
// Seconds between target checks. A target that leaves range or dies may therefore be kept for
// about half a second.
constexpr float kTargetUpdateSeconds = 0.5f;
constexpr float kSlowPulseSeconds = 0.5f;
constexpr float kIdleSeconds = 4.0f;
// Multiplied by the step to give the blend factor: a 0.02 s step turns the head by a tenth of what
// is left, so it slows as it nears the target.
constexpr float kAimSpeed = 5.0f;
// The range circle's points are drawn in a space this many times finer than the world.
constexpr float kCircleScale = 6.6f;

// Normalised linear blend of two rotations along the shorter way, t clamped to [0, 1].
engine::Quaternion BlendRotation(const engine::Quaternion& from, const engine::Quaternion& to, float t) {
    t = engine::Mathf::Clamp01(t);
    // q and -q are the same rotation. A negative dot product means the two lie on opposite sides,
    // and without the flip the blend would take the long way round.
    const float sign = glm::dot(from, to) < 0.0f ? -1.0f : 1.0f;
    const engine::Quaternion blended{from.w + (sign * to.w - from.w) * t, from.x + (sign * to.x - from.x) * t,
                                     from.y + (sign * to.y - from.y) * t, from.z + (sign * to.z - from.z) * t};
    // Blending component by component can leave a quaternion shorter than unit length, which is no
    // pure rotation until rescaled.
    return glm::normalize(blended);
}

// Turns `part` from its rotation towards looking along `direction` by factor t, yaw only.
void TurnYaw(engine::Transform& part, const engine::Vector3& direction, float t) {
    if (engine::SqrMagnitude(direction) <= 1e-12f) return;
    const engine::Quaternion look = engine::LookRotation(direction);
    const engine::Vector3 euler = engine::EulerAngles(BlendRotation(part.rotation(), look, t));
    // Pitch and roll are set to zero, so the head stays level even when the target stands higher
    // or lower.
    part.SetRotation(engine::Euler(0.0f, euler.y, 0.0f));
}

// X by K: X + X * v / 100 in floating point.
float Raise(float value, int percent) { return value + value * static_cast<float>(percent) / 100.0f; }

}  // namespace

std::string_view Turret::NameOf(TurretType type) {
    switch (type) {
        case TurretType::MachineGun: return "MachineGun";
        case TurretType::Laser: return "Laser";
        case TurretType::QuadGun: return "QuadGun";
        case TurretType::Rocket: return "Rocket";
        case TurretType::Slow: return "Slow";
    }
    // Reached when an integer outside the enumeration was stored in the field. Start reads the
    // empty name as unknown and warns.
    return {};
}

std::string_view Turret::NameOf(Elements value) {
    switch (value) {
        case Elements::Fire: return "Fire";
        case Elements::Ice: return "Ice";
        case Elements::Electricity: return "Electricity";
        case Elements::BlueFire: return "BlueFire";
    }
    return {};
}

void Turret::OnEnable() { UpdateManager::SubscribeToFixedUpdate(MakeCallback<&Turret::EventFixedUpdate>(this)); }

void Turret::OnDisable() {
    UpdateManager::UnsubscribeFromFixedUpdate(MakeCallback<&Turret::EventFixedUpdate>(this));
    // Switching off stops the routines that would put the showing flashes back: do it now, so
    // they are free again when the turret comes back.
    for (const auto& flash : ammoBoxEffect)
        if (flash && flash->activeSelf()) flash->SetActive(false);
}

// The caller passes its own flag by reference, so each kind of problem is logged once per turret.
// Callers also test the flag first, which spares building the message text on every step.
void Turret::ReportOnce(bool& reported, const std::string& message) const {
    if (reported) return;
    reported = true;
    engine::Log::Warning("Turret '" + gameObject().name() + "': " + message);
}

void Turret::Start() {
    animator = GetComponent<engine::Animator>();
    audioSource = GetComponent<engine::AudioSource>();
    lineRenderer = GetComponent<engine::LineRenderer>();

    // CreatePoints divides by segments, so a value below 1 has to be replaced before it runs.
    if (segments < 1) {
        engine::Log::Warning("Turret '" + gameObject().name() + "': segments " + std::to_string(segments) +
                             " is below 1; the range circle uses 25.");
        segments = 25;
    }
    if (line) {
        // One more point than segments, as the last point repeats the first to close the circle.
        line->SetPositionCount(segments + 1);
        line->useWorldSpace = false;
        line->SetEnabled(false);
    }

    element = std::string(NameOf(selectedElement));
    selectedTurret = std::string(NameOf(selectedTurretType));
    if (element.empty())
        engine::Log::Warning("Turret '" + gameObject().name() + "': element " +
                             std::to_string(static_cast<int>(selectedElement)) + " is unknown; its hits carry none.");
    if (selectedTurret.empty())
        engine::Log::Warning("Turret '" + gameObject().name() + "': turret type " +
                             std::to_string(static_cast<int>(selectedTurretType)) +
                             " is unknown; it takes no skills and fills no ammunition box.");

    ammoBox.clear();
    ammoBoxEffect.clear();
    rotateFrontCooldown = 0.0f;
    findNewTargetCooldown = 0.0f;

    // Skills come first because the circle is drawn from the raised range.
    SetPassive();
    CreatePoints();

    if (selectedTurret == "MachineGun" || selectedTurret == "QuadGun" || selectedTurret == "Rocket") LoadAmmo();
}

// Reads the stored skill percentages, 0 when a key is absent, and raises the fields in place. Call
// it once per turret: a range of 15 with 20 percent becomes 18, and a second call would make it
// 21.6.
void Turret::SetPassive() {
    auto key = [](const char* name) { return engine::PlayerPrefs::GetInt(name, 0); };
    switch (selectedTurretType) {
        case TurretType::MachineGun:
            tpMGTdamage = key("MGTDamage");
            tpMGTrange = key("MGTRange");
            tpMGTrateOfFire = key("MGTRateOfFire");
            // Only stored here; Shoot hands it to the projectile with each shot.
            PassiveDamage = tpMGTdamage;
            range = Raise(range, tpMGTrange);
            fireRate = Raise(fireRate, tpMGTrateOfFire);
            break;
        case TurretType::Laser: {
            tpLTdamage = key("LTDamage");
            tpLTrange = key("LTRange");
            // Whole damage points: the raise is truncated toward zero, kept within an int.
            const std::int64_t raised = static_cast<std::int64_t>(damageOverTime) +
                                        static_cast<std::int64_t>(damageOverTime) * tpLTdamage / 100;
            // 30 with 25 percent is 30 + 750 / 100 = 37. The 64-bit product cannot overflow before
            // the result is clamped.
            constexpr std::int64_t low = std::numeric_limits<int>::min();
            constexpr std::int64_t high = std::numeric_limits<int>::max();
            damageOverTime = static_cast<int>(raised < low ? low : (raised > high ? high : raised));
            range = Raise(range, tpLTrange);
            break;
        }
        case TurretType::QuadGun:
            tpQTdamage = key("QGTDamage");
            tpQTrange = key("QGTRange");
            tpQTrateOfFire = key("QGTRateOfFire");
            PassiveDamage = tpQTdamage;
            range = Raise(range, tpQTrange);
            fireRate = Raise(fireRate, tpQTrateOfFire);
            break;
        case TurretType::Rocket:
            tpRTdamage = key("RTDamage");
            tpRTrange = key("RTRange");
            tpRTrateOfFire = key("RTRateOfFire");
            PassiveDamage = tpRTdamage;
            range = Raise(range, tpRTrange);
            fireRate = Raise(fireRate, tpRTrateOfFire);
            break;
        case TurretType::Slow:
            tpSdamage = key("STDamage");
            tpSrange = key("STRange");
            // For the slowing turret the damage skill strengthens the slow instead: 0.1 with 20
            // percent becomes 0.12.
            SlowTurretSlowAmount = Raise(SlowTurretSlowAmount, tpSdamage);
            range = Raise(range, tpSrange);
            break;
    }
}

void Turret::CreatePoints() {
    if (!line) return;
    const float stepAngle = 360.0f / static_cast<float>(segments);
    // The loop includes segments itself: with 25, the step is 14.4 degrees and point 25 lands at
    // 540 degrees, the same place as point 0 at 180.
    for (int i = 0; i <= segments; ++i) {
        const float angle = (180.0f + static_cast<float>(i) * stepAngle) * engine::Mathf::Deg2Rad;
        line->SetPosition(i, {std::sin(angle) * kCircleScale * range, 1.0f, std::cos(angle) * kCircleScale * range});
    }
}

engine::GameObject* Turret::MakePooled(const engine::Template& original) {
    engine::GameObject* made = engine::Instantiate(original);
    if (!made) return nullptr;
    made->SetActive(false);
    made->transform().SetParent(ammoBoxLocation ? ammoBoxLocation.Get() : &transform(), true);
    return made;
}

void Turret::LoadAmmo() {
    const std::string who = "Turret '" + gameObject().name() + "': ";
    if (!ammoBoxLocation)
        engine::Log::Warning(who + "no ammoBoxLocation is set; the ammunition waits under the turret.");
    if (!bulletPrefab || !bulletPrefab->IsValid())
        engine::Log::Warning(who + "no bulletPrefab is set; it cannot fire projectiles.");
    if (!bulletFireEffect || !bulletFireEffect->IsValid())
        engine::Log::Warning(who + "no bulletFireEffect is set; it fires without a muzzle flash.");
    // Room for twice the starting stock, 8 entries, so Shoot can add a few without moving the
    // vector.
    ammoBox.reserve(ammoCapacity * 2);
    ammoBoxEffect.reserve(ammoCapacity * 2);
    for (int i = 0; i < ammoCapacity; ++i) {
        if (bulletPrefab && bulletPrefab->IsValid())
            if (engine::GameObject* bullet = MakePooled(*bulletPrefab)) ammoBox.emplace_back(bullet);
        if (bulletFireEffect && bulletFireEffect->IsValid())
            if (engine::GameObject* flash = MakePooled(*bulletFireEffect)) ammoBoxEffect.emplace_back(flash);
    }
}

void Turret::Toogle() {
    if (line) line->SetEnabled(enabled());
}

void Turret::EventFixedUpdate() {
    // Shared by all turrets. Returning before the target upkeep leaves target, beam and countdown
    // as they were.
    if (isGameFinish) return;
    const float step = engine::Time::deltaTime();

    Xtime += step;
    if (Xtime > kTargetUpdateSeconds) {
        Xtime = 0.0f;
        UpdateTarget();
    }
    RotateFront(step);

    if (!target) {
        if (audioSource && audioSource->isPlaying()) audioSource->Stop();
        if (useLaser && lineRenderer && lineRenderer->enabled()) {
            // The renderer's enabled state tells that the beam is still showing, so it is taken
            // down once and not on every idle step.
            HideLaser();
            if (audioSource) audioSource->Stop();
        }
        // fireCountdown is untouched on this path: the reload pauses while there is no target and
        // resumes with the next one.
        return;
    }

    LockOnTarget(step);

    // These two flags choose the attack, while selectedTurretType chooses skills and ammunition,
    // so the template must set them to agree.
    if (useLaser) {
        Laser(step);
        if (audioSource && !audioSource->isPlaying()) audioSource->Play();
        fpsCaunter += step;
        // The test for fps above zero guards the division. At 30 a frame is due after 0.033 s, so
        // with 0.02 s steps the texture changes on every second step.
        if (fps > 0.0f && fpsCaunter >= 1.0f / fps) {
            if (!electricTextures.empty()) {
                animationStep += 1;
                if (animationStep >= static_cast<int>(electricTextures.size())) animationStep = 0;
                if (lineRenderer) lineRenderer->material().SetTexture("_MainTex", electricTextures[animationStep]);
            }
            fpsCaunter = 0.0f;
        }
    } else if (useSlowTurret) {
        SlowTurret(step);
        return;
    } else {
        if (fireCountdown <= 0.0f) {
            // A rate of 2 gives a wait of 0.5 s. Zero, negative or non-finite rates never reach
            // the division and the turret holds fire.
            if (fireRate > 0.0f && std::isfinite(fireRate)) {
                Shoot();
                fireCountdown = 1.0f / fireRate;
            } else {
                if (!reportedFireRate_)
                    ReportOnce(reportedFireRate_, "fire rate " + std::to_string(fireRate) +
                                                      " is not a positive number; it holds fire.");
            }
        }
        fireCountdown -= step;
    }
}

// A living target in range is kept even when a nearer enemy appears, so the head does not swing
// between two of them. Otherwise both references are cleared before the search, and a search that
// finds nothing leaves the turret idle.
void Turret::UpdateTarget() {
    if (target || targetEnemy) {
        const bool inRange = target && engine::Distance(transform().position(), target->position()) <= range;
        const bool alive = !targetEnemy || !targetEnemy->isDead;
        if (inRange && alive) return;
    }
    target.Reset();
    targetEnemy.Reset();
    FindNewTarget();
}

void Turret::FindNewTarget() {
    findNewTargetCooldown += engine::Time::deltaTime();
    // With findNewTargetTime at its default of 0, a positive step is enough and the search goes
    // ahead at once.
    if (!(findNewTargetCooldown > findNewTargetTime)) return;
    findNewTargetCooldown = 0.0f;

    // The negated comparison also catches NaN, for which range < 0 would be false.
    if (!(range >= 0.0f) || !std::isfinite(range)) {
        if (!reportedRange_)
            ReportOnce(reportedRange_, "range " + std::to_string(range) + " is not a usable radius; it finds nothing.");
        return;
    }
    const engine::Vector3 own = transform().position();
    engine::Physics::OverlapSphereNonAlloc(own, range, colliders, enemyLayers);
    float nearest = 0.0f;
    bool taken = false;
    for (engine::Collider* candidate : colliders) {
        const engine::Vector3 where = candidate->transform().position();
        // A turret at height 3 skips anything below 1.5. There is no upper limit.
        if (where.y < own.y - kHeightTolerance) continue;
        const float distance = engine::Distance(own, where);
        // The taken flag lets the first candidate through whatever its distance, since nearest
        // starts at 0. On a tie the earlier one in the list stays.
        if (taken && !(distance < nearest)) continue;
        taken = true;
        nearest = distance;
        target = &candidate->transform();
        targetEnemy = candidate->GetComponent<Enemy>();
    }
}

void Turret::LockOnTarget(float step) {
    if (!partToRotate) return;
    TurnYaw(*partToRotate, target->position() - transform().position(), step * kAimSpeed);
}

void Turret::RotateFront(float step) {
    if (target) {
        rotateFrontCooldown = 0.0f;
        return;
    }
    rotateFrontCooldown += step;
    // The bare step as factor makes the return five times gentler than aiming, and nothing turns
    // during the first four idle seconds.
    if (rotateFrontCooldown > kIdleSeconds && partToRotate && frontSite)
        TurnYaw(*partToRotate, frontSite->position() - transform().position(), step);
}

engine::Transform& Turret::Muzzle(int index) {
    if (index >= 0 && index < static_cast<int>(firePoint.size()) && firePoint[index]) return *firePoint[index];
    if (!reportedMuzzles_)
        ReportOnce(reportedMuzzles_, "fire point " + std::to_string(index) + " is missing; it fires from its centre.");
    return transform();
}

void Turret::HideLaser() {
    if (lineRenderer) lineRenderer->SetEnabled(false);
    if (Beam) Beam->SetActive(false);
    if (laserImpactEffect) laserImpactEffect->Stop();
}

void Turret::Laser(float step) {
    if (targetEnemy) {
        // damageOverTime is per second: 30 with a 0.02 s step deals 0.6.
        targetEnemy->TakeDamage(step * static_cast<float>(damageOverTime), element, selectedTurret);
        // Effects start only as the beam comes on; otherwise Play would be called on every step.
        if (lineRenderer && !lineRenderer->enabled()) {
            lineRenderer->SetEnabled(true);
            if (Beam) Beam->SetActive(true);
            if (laserImpactEffect) laserImpactEffect->Play();
        }
    }
    if (!target) return;  // the hit may have ended the target's object
    const engine::Vector3 aim = target->position();
    if (lineRenderer) {
        // The beam runs from muzzle 0 through muzzle 1 to one unit above the target's position.
        if (lineRenderer->positionCount() != 3) lineRenderer->SetPositionCount(3);
        lineRenderer->SetPosition(0, Muzzle(0).position());
        lineRenderer->SetPosition(1, Muzzle(1).position());
        lineRenderer->SetPosition(2, aim + engine::Vector3{0.0f, 1.0f, 0.0f});
    }
    if (laserImpactEffect) {
        const engine::Vector3 back = Muzzle(0).position() - aim;
        laserImpactEffect->transform().SetPosition(aim + engine::Vector3{0.0f, 1.2f, 0.0f});
        if (engine::SqrMagnitude(back) > 1e-12f) laserImpactEffect->transform().SetRotation(engine::LookRotation(back));
    }
}

// Called only while a target is held, but slows the tagged enemies it finds in range, not just
// that target, and without the height test FindNewTarget applies.
void Turret::SlowTurret(float step) {
    slowTurretFireRate += step;
    if (!(slowTurretFireRate > kSlowPulseSeconds)) return;
    slowTurretFireRate = 0.0f;
    if (!(range >= 0.0f) || !std::isfinite(range)) {
        if (!reportedRange_)
            ReportOnce(reportedRange_, "range " + std::to_string(range) + " is not a usable radius; it finds nothing.");
        return;
    }
    // Overwrites the list FindNewTarget also uses; neither reads what the other left.
    engine::Physics::OverlapSphereNonAlloc(transform().position(), range, colliders, enemyLayers);
    bool anyEnemy = false;
    for (engine::Collider* hit : colliders) {
        if (!hit->CompareTag("Enemy")) continue;
        anyEnemy = true;
        if (audioSource && !audioSource->isPlaying()) audioSource->Play();
        if (animator) animator->SetBool("isAttack", true);
        if (Enemy* enemy = hit->GetComponent<Enemy>()) enemy->Slow(SlowTurretSlowAmount, element);
    }
    if (!anyEnemy) {
        if (animator) animator->SetBool("isAttack", false);
        if (audioSource) audioSource->Stop();
    }
}

engine::GameObject* Turret::GetAmmoFromAmmoBox() const {
    for (const auto& bullet : ammoBox)
        if (bullet && !bullet->activeSelf()) return bullet.Get();
    return nullptr;
}

engine::GameObject* Turret::GetAmmoFireEffectFromAmmoBox() const {
    for (const auto& flash : ammoBoxEffect)
        if (flash && !flash->activeSelf()) return flash.Get();
    return nullptr;
}

// The reference is taken by value because the routine outlives the call in Shoot, and tested after
// the wait in case the flash is gone by then.
engine::Routine Turret::HideFireEffect(engine::Ref<engine::GameObject> flash) {
    co_await engine::WaitForSeconds(fireEffectTime);
    if (flash) flash->SetActive(false);
}

void Turret::Shoot() {
    engine::Transform& muzzle = Muzzle(attackTurn);

    if (engine::GameObject* bullet = GetAmmoFromAmmoBox()) {
        if (auto* projectile = bullet->GetComponent<BulletController>()) {
            // Target and position are set while the bullet is still inactive, so it does not wake
            // at the place of its last flight.
            projectile->Seek(target.Get(), element, selectedTurret, PassiveDamage);
            projectile->Init(muzzle.position());
            bullet->SetActive(true);
        }
    } else if (bulletPrefab && bulletPrefab->IsValid()) {
        // With every bullet in flight, this shot only adds one to the box; a later shot launches
        // it. Four bullets out on the fifth shot means five in the box for the sixth.
        if (engine::GameObject* more = MakePooled(*bulletPrefab)) ammoBox.emplace_back(more);
    }

    if (engine::GameObject* flash = GetAmmoFireEffectFromAmmoBox()) {
        flash->transform().SetPositionAndRotation(muzzle.position(), muzzle.rotation());
        flash->SetActive(true);
        StartCoroutine(HideFireEffect(flash));
    } else if (bulletFireEffect && bulletFireEffect->IsValid()) {
        if (engine::GameObject* more = MakePooled(*bulletFireEffect)) ammoBoxEffect.emplace_back(more);
    }

    // Alternates 0, 1, 0, 1, so only the first two entries of firePoint fire projectiles.
    attackTurn = attackTurn + 1 >= 2 ? 0 : attackTurn + 1;

    if (animator) animator->SetTrigger("isAttack");
    if (audioSource) audioSource->Play();
}
