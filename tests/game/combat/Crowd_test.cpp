// A crowd of zombies within reach: a turret picks the nearest however many stand around it, and
// the slow pulse, a rocket's explosion and an area effect reach every one of them, again and
// again without allocating once their buffers have grown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "game/combat/EffectDamage.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Type = Turret::TurretType;

class CrowdTest : public combattest::CombatTest {
protected:
    // `count` zombies spread evenly on a circle of `radius` around the origin, in creation order.
    static std::vector<Enemy*> Ring(int count, float radius) {
        std::vector<Enemy*> zombies;
        for (int i = 0; i < count; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * engine::Mathf::PI / static_cast<float>(count);
            zombies.push_back(MakeZombie({radius * std::cos(angle), 0.0f, radius * std::sin(angle)}));
        }
        return zombies;
    }
};

TEST_F(CrowdTest, TheNearestZombieIsTargetedHoweverLateTheQueryFindsIt) {
    // The range query lists zombies in creation order, so the nearest one, made last, comes 70th.
    Ring(69, 10.0f);
    Enemy* nearest = MakeZombie({0.0f, 0.0f, 3.0f});
    Turret* turret = MakeTurret(Type::Laser);
    engine->RunFor(0.6);
    EXPECT_EQ(turret->targetEnemy.Get(), nearest);
}

// One more strike of an attacker that a case has set up.
using Strike = std::function<void()>;

class ReachFixture : public CrowdTest {
public:
    // Each makes its attacker at the origin, strikes once and returns how to strike again.
    Strike ArmSlowTurret() {
        MakeTurret(Type::Slow);
        engine->RunFor(1.2);  // the target is found at 0.52 s, the first pulse half a second later
        return [this] { engine->RunFor(0.6); };
    }
    Strike ArmRocket() {
        GameObject* object = GameObject::Create("Rocket");
        auto* rocket = object->AddComponent<BulletController>();
        rocket->enemyLayers = 1 << content::kEnemyLayer;
        rocket->explosionRadius = 3.0f;
        rocket->speed = 1000.0f;  // arrives on its first frame
        object->SetActive(false);
        engine::Transform* aim = &GameObject::FindWithTag("Enemy")->transform();
        Strike fly = [this, rocket, aim] {
            rocket->Seek(aim, "Fire", "Rocket", 0);
            rocket->Init({0.0f, 0.0f, 0.0f});
            rocket->gameObject().SetActive(true);
            Frame();
        };
        fly();
        return fly;
    }
    Strike ArmAreaEffect() {
        auto* effect = GameObject::Create("AquaBomb")->AddComponent<EffectDamage>();
        effect->enemyLayers = 1 << content::kEnemyLayer;
        effect->range = 4.0f;
        engine->RunFor(1.1);  // the first pulse, one second after it appears
        return [this] { engine->RunFor(1.2); };
    }
};

struct ReachCase {
    const char* name;
    int zombies;
    float ringRadius;  // the zombies stand this far from the attacker, within its reach
    Strike (ReachFixture::*arm)();
    // Whether a zombie shows the strike, and how to wipe that sign before the next strike.
    bool (*reached)(const Enemy& zombie);
    void (*wipe)(Enemy& zombie);
};

// A failing case names itself rather than dumping its bytes.
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

class ReachTest : public ReachFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, EveryZombieInReachIsStruckAndARepeatAllocatesNothing) {
    const ReachCase& c = GetParam();
    std::vector<Enemy*> zombies = Ring(c.zombies, c.ringRadius);
    const Strike strike = (this->*c.arm)();
    for (int i = 0; i < c.zombies; ++i) EXPECT_TRUE(c.reached(*zombies[i])) << "zombie " << i << " of " << c.zombies;

    for (Enemy* zombie : zombies) c.wipe(*zombie);
    const testsupport::AllocationScope scope;
    strike();
    EXPECT_EQ(scope.Count(), 0u) << "the buffer grown by the first strike serves the next";
    for (int i = 0; i < c.zombies; ++i) EXPECT_TRUE(c.reached(*zombies[i])) << "again, zombie " << i;
}

const ReachCase kReachCases[] = {
    {"SlowPulse", 70, 10.0f, &ReachFixture::ArmSlowTurret, [](const Enemy& z) { return z.iceEffect > 0.0f; },
     [](Enemy& z) { z.iceEffect = 0.0f; }},
    {"RocketExplosion", 70, 2.5f, &ReachFixture::ArmRocket,
     [](const Enemy& z) { return z.currentHealth < z.MaxHealth; },
     [](Enemy& z) { z.currentHealth = z.MaxHealth; }},
    {"AreaEffect", 260, 3.5f, &ReachFixture::ArmAreaEffect, [](const Enemy& z) { return z.aquaEffect > 0.0f; },
     [](Enemy& z) { z.aquaEffect = 0.0f; }},
};

INSTANTIATE_TEST_SUITE_P(Attacks, ReachTest, ::testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
