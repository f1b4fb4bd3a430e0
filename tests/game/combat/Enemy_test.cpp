// A zombie: striking the Core at its rate, dying once, paying once, switching off, rank badges.
#include <gtest/gtest.h>

#include "content/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/ShelterController.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/CaseName.h"

namespace {

using engine::GameObject;

// Gives each test a Core to attack. Zombies are made by the tests, which run the first frame
// themselves.
class EnemyTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Enemy::isGameFinish = false;
        content::RegisterLayers();
        GameObject* core = GameObject::Create("Core");
        core->SetTag("Core");
        core->SetLayer(content::kCoreLayer);
        shelter = core->AddComponent<ShelterController>();
        auto* reach = core->AddComponent<engine::BoxCollider>();
        reach->isTrigger = true;
        // Reaches 2 units from the Core's centre along x and z. A zombie at z = 2.2 with a radius
        // of 0.4 extends to 1.8 and so touches it; one at z = 10 does not.
        reach->size = {4, 2, 4};
        // Money is static and would carry over from an earlier test, which would upset the exact
        // payout check.
        PlayerStats::Money = 0.0f;
    }

    // A zombie standing at `position`, with a body and a one-unit strike reach.
    Enemy* MakeZombie(const engine::Vector3& position) {
        GameObject* body = GameObject::Create("Zombie");
        body->SetLayer(content::kEnemyLayer);
        body->transform().SetPosition(position);
        auto* capsule = body->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        auto* zombie = body->AddComponent<Enemy>();
        // This mask names what the zombie itself strikes, hence the Core's layer and not the layer
        // of its own body.
        zombie->enemyLayers = 1 << content::kCoreLayer;
        zombie->AttackRange = 1.0f;
        zombie->attackDamage = 5;
        // Strikes per second: at 2, the Core loses 2 x 5 = 10 health each second.
        zombie->attackRate = 2.0f;
        zombie->killValue = 12.5f;
        return zombie;
    }

    // Points to the Core's component made in SetUp; the fixture does not own it.
    ShelterController* shelter = nullptr;
};

TEST_F(EnemyTest, AZombieAtTheCoreStrikesAtItsRate) {
    Enemy* zombie = MakeZombie({0, 0, 2.2f});
    Frame();
    EXPECT_TRUE(zombie->isAttacking) << "the trigger contact with the Core starts the attack";
    EXPECT_EQ(shelter->currentHealth, 100.0f);
    Frame();
    EXPECT_EQ(shelter->currentHealth, 95.0f) << "the first strike comes on the first attacking step";
    engine->RunFor(2.0);
    // Two seconds at 2 strikes per second make 4 strikes, so 95 - 20 = 75. The margin of 5 allows
    // one strike more or fewer at the edges of the interval.
    EXPECT_NEAR(shelter->currentHealth, 95.0f - 4 * 5.0f, 5.0f);
    const float before = shelter->currentHealth;
    shelter->Die();  // the Core falls: every zombie stops striking
    engine->RunFor(2.0);
    EXPECT_EQ(shelter->currentHealth, before);
}

TEST_F(EnemyTest, AZombieFarFromTheCoreDoesNotAttack) {
    Enemy* zombie = MakeZombie({0, 0, 10});
    engine->RunFor(1.0);
    EXPECT_FALSE(zombie->isAttacking);
    EXPECT_EQ(shelter->currentHealth, 100.0f);
}

// The hits and the first checks run without a frame between them, so the payout, the lower count
// and the disabled collider must all come from the killing hit itself. Only the switch-off needs
// time, checked at 4.9 s and 5.1 s.
TEST_F(EnemyTest, ADeadZombiePaysOnceAndSwitchesOffFiveSecondsLater) {
    Enemy* zombie = MakeZombie({0, 0, 10});
    Frame();
    // Set by hand after the first frame, so the drop to 0 can be put down to this one death.
    Core::GameManager::EnemiesAlive = 1;
    zombie->currentHealth = 1.0f;
    zombie->TakeDamage(6.0f, "Fire");
    EXPECT_TRUE(zombie->isDead);
    EXPECT_EQ(zombie->currentHealth, -5.0f);
    zombie->TakeDamage(10.0f, "Ice");
    EXPECT_EQ(zombie->currentHealth, -15.0f) << "a dead zombie still takes hits";
    EXPECT_EQ(PlayerStats::Money, 12.5f) << "but pays only once";
    EXPECT_EQ(Core::GameManager::EnemiesAlive, 0);
    EXPECT_FALSE(zombie->GetComponent<engine::CapsuleCollider>()->enabled()) << "turrets no longer find it";
    engine->RunFor(4.9);
    EXPECT_TRUE(zombie->gameObject().activeSelf());
    engine->RunFor(0.2);
    EXPECT_FALSE(zombie->gameObject().activeSelf());
}

// How many badges of each rank are asked for, and which of the nine must then be on.
struct BadgeCase {
    int silver, gold, diamond;
    std::vector<bool> shown;  // three silver, three gold, three diamond
};

class BadgeTest : public EnemyTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTest, CountsShowTheFirstBadges) {
    Enemy* zombie = MakeZombie({0, 0, 10});
    // The order silver, gold, diamond must match BadgeCase::shown, because the flags are collected
    // in this order below.
    std::vector<engine::Ref<GameObject>>* kinds[] = {&zombie->rankSilver, &zombie->rankGold, &zombie->rankDiamond};
    for (auto* kind : kinds)
        for (int i = 0; i < 3; ++i) {
            GameObject* badge = GameObject::Create("Badge", &zombie->transform());
            // Badges start switched off, so an active one was switched on by SetTempLevel.
            badge->SetActive(false);
            kind->emplace_back(badge);
        }
    zombie->SetTempLevel(GetParam().silver, GetParam().gold, GetParam().diamond);
    std::vector<bool> shown;
    for (auto* kind : kinds)
        for (const auto& badge : *kind) shown.push_back(badge->activeSelf());
    EXPECT_EQ(shown, GetParam().shown);
}

// Counts outside 0 to 3 are covered too: 5 silver lights the three there are, and -1 gold lights
// none.
INSTANTIATE_TEST_SUITE_P(Cases, BadgeTest,
                         ::testing::Values(BadgeCase{2, 0, 0, {1, 1, 0, 0, 0, 0, 0, 0, 0}},
                                           BadgeCase{5, 0, 0, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
                                           BadgeCase{1, 1, 3, {1, 0, 0, 1, 0, 0, 1, 1, 1}},
                                           BadgeCase{0, -1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}}),
                         [](const auto& info) {
                             // GoogleTest needs a different name for each case; the three counts
                             // together are unique in this table.
                             return testsupport::CaseName("Silver", info.param.silver, "Gold", info.param.gold,
                                                          "Diamond", info.param.diamond);
                         });

}  // namespace
