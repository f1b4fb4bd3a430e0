// A turret's projectile: flies straight at its target at a fixed speed, re-aiming every frame,
// and on arrival damages the target alone or explodes and damages every zombie within its radius.
// It lives in its turret's ammunition pool and goes back there, inactive, after every flight.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
}

class BulletController : public engine::Component {
public:
    int enemyLayers = 0;
    engine::Ref<engine::Transform> target;
    std::string element;
    float speed = 70.0f;           // world units per second
    float explosionRadius = 0.0f;  // world units; 0 or less hits the target alone
    std::string turretType;
    float firstdamage = 0.0f;
    float bulletDamage = 5.0f;
    const engine::Template* impactEffect = nullptr;

    // Prepares a flight at `target`, raising the damage by `passiveDamage` percent for this
    // flight only.
    void Seek(engine::Transform* target, std::string_view element, std::string_view turretType, int passiveDamage);
    // Places the projectile at the muzzle (world position).
    void Init(const engine::Vector3& position);
    void EventUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HitTarget();
    void Explode();
    void Damage(engine::Transform* hit);
    // Takes back the flight's boost: the base damage returns into bulletDamage.
    void RestoreDamage();

    // The colliders the latest explosion reached; it keeps the room of the biggest crowd so far,
    // so a later explosion allocates nothing.
    std::vector<engine::Collider*> blastHits_;
    bool boosted_ = false;
    bool reportedSpeed_ = false;
};
