// A bare combat scene for turret and projectile tests: zombies that are only a body and an Enemy
// (no agent, no Core), turrets built in code, and projectiles that can be slowed to stay in flight.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/BulletController.h"
#include "game/combat/Enemy.h"
#include "game/combat/Turret.h"
#include "tests/game/session/SessionFixture.h"

namespace combattest {

// Projectile values the test templates build with; a test may change them before building.
inline float projectileSpeed = 1000.0f;
inline float projectileDamage = 1.0f;

inline const engine::Template& TestProjectile() {
    static const engine::Template projectile("TestBullet", [](engine::GameObject& root) {
        auto* bullet = root.AddComponent<BulletController>();
        bullet->speed = projectileSpeed;
        bullet->bulletDamage = projectileDamage;
    });
    return projectile;
}

inline const engine::Template& TestFlash() {
    static const engine::Template flash("TestFlash", [](engine::GameObject&) {});
    return flash;
}

class CombatTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        content::RegisterLayers();
        Enemy::isGameFinish = false;
        Turret::isGameFinish = false;
        projectileSpeed = 1000.0f;
        projectileDamage = 1.0f;
        PlayerStats::Money = 0.0f;
    }

    // A fresh scene for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    // A zombie body on the enemy layer, tagged "Enemy", at `position`.
    static Enemy* MakeZombie(const engine::Vector3& position, float health = 1e4f) {
        engine::GameObject* body = engine::GameObject::Create("Zombie");
        body->SetLayer(content::kEnemyLayer);
        body->SetTag("Enemy");
        body->transform().SetPosition(position);
        body->AddComponent<engine::CapsuleCollider>()->radius = 0.3f;
        auto* zombie = body->AddComponent<Enemy>();
        zombie->MaxHealth = health;
        return zombie;
    }

    // A turret at `position` with a head and two muzzles, searching the enemy layer; its fields
    // may be set until the first frame.
    static Turret* MakeTurret(Turret::TurretType type, const engine::Vector3& position = {0, 0, 0}) {
        engine::GameObject* root = engine::GameObject::Create("Turret");
        root->transform().SetPosition(position);
        auto* turret = root->AddComponent<Turret>();
        turret->selectedTurretType = type;
        turret->enemyLayers = 1 << content::kEnemyLayer;
        engine::GameObject* head = engine::GameObject::Create("Head", &root->transform());
        turret->partToRotate = &head->transform();
        for (float side : {-0.5f, 0.5f}) {
            engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", &head->transform());
            muzzle->transform().SetLocalPosition({side, 1.0f, 1.0f});
            turret->firePoint.emplace_back(&muzzle->transform());
        }
        turret->ammoBoxLocation = &engine::GameObject::Create("AmmoBox", &root->transform())->transform();
        if (type == Turret::TurretType::Laser) turret->useLaser = true;
        if (type == Turret::TurretType::Slow) turret->useSlowTurret = true;
        turret->bulletPrefab = &TestProjectile();
        turret->bulletFireEffect = &TestFlash();
        return turret;
    }

    static int ActiveCount(const std::vector<engine::Ref<engine::GameObject>>& pool) {
        int active = 0;
        for (const auto& item : pool)
            if (item && item->activeSelf()) ++active;
        return active;
    }
};

}  // namespace combattest
