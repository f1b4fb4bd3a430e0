// Projectiles and homing particles: the flight's damage boost, hits on a zombie that died on the
// way, the explosion's reach, and particles pulled onto their target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/ParticleToTarget.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Launches projectiles by hand, without a turret: one helper builds an inactive bullet, another
// sends it off, and the tests then step the engine and read health, money and counters. A bullet
// that ends its flight goes inactive again, so the same one can be launched twice, and anything
// left over from the first flight shows in the second. The particle tests use no bullet; they
// place particles in a moved and scaled system and check where one update leaves them.
class ProjectileTest : public combattest::CombatTest {
protected:
    // A pooled-style projectile: inactive until a flight starts.
    static BulletController* MakeProjectile(float damage, float speed = 1000.0f) {
        // At the default speed of 1000 a frame of 1/30 s covers about 33 units, well past targets
        // 5 units away, so a single Frame() completes the flight. A test that has to act during
        // the flight passes a lower speed.
        GameObject* object = GameObject::Create("Bullet");
        auto* bullet = object->AddComponent<BulletController>();
        bullet->bulletDamage = damage;
        bullet->speed = speed;
        bullet->enemyLayers = 1 << content::kEnemyLayer;
        object->SetActive(false);
        return bullet;
    }

    // Target, boost and start position are set while the object is still inactive, so the first
    // active frame already has them. passiveDamage is a percentage: 20 turns a damage of 5 into 6.
    static void Fly(BulletController& bullet, engine::Transform* target, int passiveDamage,
                    const Vector3& from = {0, 0, 0}) {
        bullet.Seek(target, "Fire", "MachineGun", passiveDamage);
        bullet.Init(from);
        bullet.gameObject().SetActive(true);
    }
};

TEST_F(ProjectileTest, TheDamageBoostLastsOneFlightHowEverItEnds) {
    struct Case {
        const char* name;
        bool firstTargetVanishes;
    };
    for (const Case& c : {Case{"after a hit", false}, Case{"after a lost target", true}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Enemy* zombie = MakeZombie({0, 0, 5});
        Enemy* decoy = MakeZombie({0, 0, -5});
        BulletController* bullet = MakeProjectile(5.0f);
        Frame();

        Fly(*bullet, &(c.firstTargetVanishes ? decoy : zombie)->transform(), 20);
        // Destroyed after Seek has taken the target and before the first frame, so the bullet
        // loses it in flight.
        if (c.firstTargetVanishes) engine::Object::DestroyImmediate(&decoy->gameObject());
        Frame();
        EXPECT_FALSE(bullet->gameObject().activeSelf()) << "back in the pool";
        EXPECT_EQ(bullet->bulletDamage, 5.0f);

        // Read only now, because in the first case the first flight has already cost this zombie
        // health.
        const float before = zombie->currentHealth;
        Fly(*bullet, &zombie->transform(), 20);
        Frame();
        EXPECT_FLOAT_EQ(before - zombie->currentHealth, 6.0f) << "5 raised by 20 percent, once";
        EXPECT_EQ(bullet->bulletDamage, 5.0f);
    }
}

// The kill takes health from 100 to 0 and the bullet's 5 then takes it to -5. A dead zombie
// therefore still loses health, but its death is neither paid nor counted a second time.
TEST_F(ProjectileTest, AZombieThatDiesOnTheWayIsStillHitButPaysOnce) {
    Enemy* zombie = MakeZombie({0, 0, 6}, 100.0f);
    zombie->killValue = 25.0f;
    BulletController* bullet = MakeProjectile(5.0f, 30.0f);  // about six frames of flight
    Frame();
    Core::GameManager::EnemiesAlive = 1;
    Fly(*bullet, &zombie->transform(), 0);
    Frame();
    ASSERT_TRUE(bullet->gameObject().activeSelf());
    zombie->TakeDamage(100.0f, "Ice");
    ASSERT_TRUE(zombie->isDead);
    // Taken after the kill, so the payment for the death itself is already included and only a
    // second one would change it.
    const float money = PlayerStats::Money;

    engine->RunFor(0.5);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(zombie->currentHealth, -5.0f);
    EXPECT_EQ(PlayerStats::Money, money);
    EXPECT_EQ(Core::GameManager::EnemiesAlive, 0);
}

// Each bystander that escapes breaks one condition. The wrong layer, the missing tag and the dead
// zombie are all 2 units from the burst, inside the radius of 3; the distant one has the right
// layer and tag but is 4 units away.
TEST_F(ProjectileTest, AnExplosionHitsTaggedZombiesOnItsLayersWithinItsRadius) {
    struct Bystander {
        const char* name;
        Vector3 position;
        int layer;
        const char* tag;
        bool dead;
        bool hit;
    };
    const int enemy = content::kEnemyLayer;
    const Bystander cases[] = {
        {"the target itself", {0, 0, 5}, enemy, "Enemy", false, true},
        {"a tagged zombie within the radius", {2, 0, 5}, enemy, "Enemy", false, true},
        {"on another layer", {0, 0, 7}, content::kTurretLayer, "Enemy", false, false},
        {"not tagged", {-2, 0, 5}, enemy, "Untagged", false, false},
        {"beyond the radius", {0, 0, 9}, enemy, "Enemy", false, false},
        {"dead, with its collider off", {0, 0, 3}, enemy, "Enemy", true, false},
    };
    std::vector<Enemy*> zombies;
    for (const Bystander& c : cases) {
        Enemy* zombie = MakeZombie(c.position);
        zombie->gameObject().SetLayer(c.layer);
        zombie->gameObject().SetTag(c.tag);
        zombies.push_back(zombie);
    }
    BulletController* rocket = MakeProjectile(40.0f);
    rocket->explosionRadius = 3.0f;
    Frame();
    // The kill comes before health is noted, so the differences checked at the end come from the
    // explosion alone.
    for (std::size_t i = 0; i < zombies.size(); ++i)
        if (cases[i].dead) zombies[i]->TakeDamage(2e4f, "Fire");
    std::vector<float> before;
    for (Enemy* zombie : zombies) before.push_back(zombie->currentHealth);

    Fly(*rocket, &zombies[0]->transform(), 0, zombies[0]->transform().position());  // bursts where it is
    Frame();
    for (std::size_t i = 0; i < zombies.size(); ++i)
        EXPECT_EQ(before[i] - zombies[i]->currentHealth, cases[i].hit ? 40.0f : 0.0f) << cases[i].name;
}

// The share of the way still to go equals remaining over start lifetime. At 1 s of 2 s the
// particle is halfway between (12, 0, 0) and (0, 0, 4), which is (6, 0, 2); at 0 s it is on the
// target.
TEST_F(ProjectileTest, ParticlesCloseOnTheTargetAsTheirLifeRunsOut) {
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform().SetPosition({10, 0, 0});
    sparks->transform().SetLocalScale({2, 2, 2});
    auto* system = sparks->AddComponent<engine::ParticleSystem>();
    // Without emission the three particles set below are the only ones, and without play on awake
    // the isPlaying check shows that adding ParticleToTarget started the system.
    system->emission.enabled = false;
    system->main.playOnAwake = false;
    auto* pull = sparks->AddComponent<ParticleToTarget>();
    GameObject* counter = GameObject::Create("Counter");
    counter->transform().SetPosition({0, 0, 4});
    pull->Target = &counter->transform();
    EXPECT_TRUE(system->isPlaying()) << "its system is started on creation";

    struct Case {
        float remaining;
        Vector3 world;  // where the particle ends up
    };
    // Every particle starts at local (1, 0, 0), world (12, 0, 0), with a lifetime of 2 s.
    const Case cases[] = {{2.0f, {12, 0, 0}}, {1.0f, {6, 0, 2}}, {0.0f, {0, 0, 4}}};
    std::vector<engine::Particle> particles;
    for (const Case& c : cases) {
        engine::Particle p;
        p.position = {1, 0, 0};
        p.startLifetime = 2.0f;
        p.remainingLifetime = c.remaining;
        particles.push_back(p);
    }
    system->SetParticles(particles.data(), static_cast<int>(particles.size()));
    // Called directly instead of through Frame(), so no simulation step ages the particles before
    // they are read back.
    pull->EventUpdate();
    EXPECT_EQ(pull->count, 3);
    std::vector<engine::Particle> moved(3);
    ASSERT_EQ(system->GetParticles(moved.data(), 3), 3);
    for (int i = 0; i < 3; ++i) {
        // The system holds positions in its local space, so they go through the transform, offset
        // 10 and scale 2, before the comparison.
        const Vector3 world = sparks->transform().TransformPoint(moved[i].position);
        EXPECT_NEAR(engine::Distance(world, cases[i].world), 0.0f, 1e-4f) << "remaining " << cases[i].remaining;
    }
}

// No frame runs before the checks: the component looks for its system as it is added, and warns
// once.
TEST_F(ProjectileTest, ParticleToTargetWithoutASystemSwitchesItselfOff) {
    auto* pull = GameObject::Create("Bare")->AddComponent<ParticleToTarget>();
    EXPECT_FALSE(pull->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "ParticleToTarget on 'Bare': no particle system to steer; the component switches itself off."),
              1);
}

}  // namespace
