// A turret on a build node: finds the nearest zombie in range, turns its head towards it and
// attacks it with pooled projectiles, a laser beam or a slowing pulse, passing its element with
// every hit. The player's permanent skills for its type raise it when it is built, and it turns
// back to its rest direction after a few idle seconds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class LineRenderer;
class ParticleSystem;
class Texture2D;
}  // namespace engine

class Enemy;

class Turret : public engine::Component {
public:
    enum class TurretType { MachineGun = 0, Laser = 1, QuadGun = 2, Rocket = 3, Slow = 4 };
    enum class Elements { Fire = 0, Ice = 1, Electricity = 2, BlueFire = 3 };

    // The value's name ("MachineGun", "Fire", ...), or an empty text for a value outside the
    // enumeration.
    static std::string_view NameOf(TurretType type);
    static std::string_view NameOf(Elements element);

    TurretType selectedTurretType = TurretType::MachineGun;
    std::string selectedTurret;
    float findNewTargetTime = 0.0f;
    int enemyLayers = 0;
    engine::Ref<engine::Transform> target;
    engine::Ref<Enemy> targetEnemy;
    engine::Ref<engine::Transform> frontSite;
    float range = 15.0f;
    std::string element;
    Elements selectedElement = Elements::Fire;
    const engine::Template* bulletPrefab = nullptr;
    const engine::Template* bulletFireEffect = nullptr;
    float fireRate = 1.0f;
    float fireCountdown = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> ammoBox;
    std::vector<engine::Ref<engine::GameObject>> ammoBoxEffect;
    static constexpr int ammoCapacity = 4;
    engine::Ref<engine::Transform> ammoBoxLocation;
    bool useLaser = false;
    int damageOverTime = 30;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::ParticleSystem> laserImpactEffect;
    engine::Ref<engine::GameObject> Beam;
    std::vector<std::shared_ptr<engine::Texture2D>> electricTextures;
    int animationStep = 0;
    float fps = 30.0f;
    float fpsCaunter = 0.0f;
    bool useSlowTurret = false;
    float SlowTurretSlowAmount = 0.1f;
    float slowTurretFireRate = 0.0f;
    // Every collider the latest range query found; read only within the step that filled it.
    // It keeps the room its biggest crowd needed, so later queries allocate nothing.
    std::vector<engine::Collider*> colliders;
    float fireEffectTime = 0.1f;
    int PassiveDamage = 0;
    int tpMGTdamage = 0;
    int tpMGTrange = 0;
    int tpMGTrateOfFire = 0;
    int tpLTdamage = 0;
    int tpLTrange = 0;
    int tpQTdamage = 0;
    int tpQTrange = 0;
    int tpQTrateOfFire = 0;
    int tpRTdamage = 0;
    int tpRTrange = 0;
    int tpRTrateOfFire = 0;
    int tpSdamage = 0;
    int tpSrange = 0;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Transform> partToRotate;
    // At least two muzzles; the laser draws its beam from entries 0 and 1.
    std::vector<engine::Ref<engine::Transform>> firePoint;
    int attackTurn = 0;
    static inline bool isGameFinish = false;
    float rotateFrontCooldown = 0.0f;
    float findNewTargetCooldown = 0.0f;
    engine::Ref<engine::LineRenderer> line;
    int segments = 25;
    float Xtime = 0.0f;

    // Shows the range circle while this turret component is enabled, hides it otherwise.
    void Toogle();
    // One physics step: target upkeep, aiming and the attack of the turret's kind.
    void EventFixedUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void SetPassive();
    void CreatePoints();
    void LoadAmmo();
    void UpdateTarget();
    void FindNewTarget();
    void LockOnTarget(float step);
    void RotateFront(float step);
    void Laser(float step);
    void SlowTurret(float step);
    void Shoot();
    engine::GameObject* GetAmmoFromAmmoBox() const;
    engine::GameObject* GetAmmoFireEffectFromAmmoBox() const;
    // A new pooled object from `original`: an inactive child of the ammunition box.
    engine::GameObject* MakePooled(const engine::Template& original);
    engine::Routine HideFireEffect(engine::Ref<engine::GameObject> flash);
    // The muzzle of index `index`, or the turret itself when the template has fewer muzzles.
    engine::Transform& Muzzle(int index);
    void HideLaser();
    void ReportOnce(bool& reported, const std::string& message) const;

    bool reportedMuzzles_ = false;
    bool reportedFireRate_ = false;
    bool reportedRange_ = false;
};
