// Element statuses on a zombie, their speed rules and burns, and area effects.
#include <gtest/gtest.h>

#include "content/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/building/UpgadeShop.h"
#include "game/combat/EffectDamage.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/CaseName.h"

namespace {

using engine::GameObject;

class ElementsTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Enemy::isGameFinish = false;
        content::RegisterLayers();
    }

    Enemy* MakeZombie(float maxHealth = 100.0f, float startSpeed = 1.0f) {
        GameObject* body = GameObject::Create("Zombie");
        body->SetLayer(content::kEnemyLayer);
        body->AddComponent<engine::CapsuleCollider>();
        auto* zombie = body->AddComponent<Enemy>();
        zombie->agent = body->AddComponent<engine::NavMeshAgent>();
        zombie->MaxHealth = maxHealth;
        zombie->startSpeed = startSpeed;
        zombie->effectTriggerChance = 101.0f;  // no combination rolls unless a test asks
        Frame();
        return zombie;
    }
};

struct StatusCase {
    const char* element;
    float Enemy::*status;
    float seconds;
};

class StatusTest : public ElementsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, AHitSetsItsElementsStatus) {
    Enemy* zombie = MakeZombie(1e6f);
    zombie->TakeDamage(0.0f, GetParam().element);
    EXPECT_FLOAT_EQ(zombie->*GetParam().status, GetParam().seconds);
    EXPECT_EQ(zombie->currentHealth, 1e6f) << "an element never changes the hit's damage";
}

INSTANTIATE_TEST_SUITE_P(
    Elements, StatusTest,
    ::testing::Values(StatusCase{"Fire", &Enemy::fireEffect, 2}, StatusCase{"Ice", &Enemy::iceEffect, 2},
                      StatusCase{"Electricity", &Enemy::ElectricityEffect, 2},
                      StatusCase{"BlueFire", &Enemy::bluefireEffect, 2}, StatusCase{"Aqua", &Enemy::aquaEffect, 3},
                      StatusCase{"LightningStorm", &Enemy::LigtningStormEffect, 2.5f},
                      StatusCase{"Plasma", &Enemy::plasmaEffect, 2.5f}, StatusCase{"Ash", &Enemy::ashEffect, 2},
                      StatusCase{"FrostFire", &Enemy::frostFireEffect, 2},
                      StatusCase{"Energy", &Enemy::energyEffect, 2}),
    [](const auto& info) { return std::string(info.param.element); });

TEST_F(ElementsTest, IceSlowsDownToAFloorOf0_4) {
    Enemy* zombie = MakeZombie(100.0f, 0.45f);
    zombie->Slow(0.1f, "Slow");
    Frame();
    EXPECT_FLOAT_EQ(zombie->agent->speed, 0.4f);
    EXPECT_GT(zombie->iceEffect, 0.0f);
}

TEST_F(ElementsTest, FrostFireStopsTheZombieThenIceHoldsItAt0_4ThenItWalksAgain) {
    Enemy* zombie = MakeZombie(1e6f, 1.2f);
    zombie->TakeDamage(0.0f, "FrostFire");
    Frame();
    EXPECT_EQ(zombie->agent->speed, 0.0f);
    engine->RunFor(2.1);  // frost fire over; the ice it kept up still runs
    EXPECT_FLOAT_EQ(zombie->agent->speed, 0.4f);
    engine->RunFor(3.1);
    EXPECT_FLOAT_EQ(zombie->agent->speed, 1.2f);
}

TEST_F(ElementsTest, AFastZombieKeepsItsSpeedUntilItsFirstIceEnds) {
    GameObject* body = GameObject::Create("Zombie");
    auto* zombie = body->AddComponent<Enemy>();
    zombie->agent = body->AddComponent<engine::NavMeshAgent>();
    zombie->startSpeed = 3.0f;
    Frame();
    EXPECT_EQ(zombie->agent->speed, 3.0f);
    zombie->TakeDamage(0.0f, "Ice");
    engine->RunFor(2.1);
    EXPECT_EQ(zombie->agent->speed, 2.0f) << "the start speed was capped at 2";
}

struct BurnCase {
    float maxHealth;
    float perSecond;
};

class BurnTest : public ElementsTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurnTest, LightningStormBurnsFivePercentRoundedHalfToEven) {
    Enemy* zombie = MakeZombie(GetParam().maxHealth);
    zombie->currentHealth = 1000.0f;
    zombie->TakeDamage(0.0f, "LightningStorm");
    engine->RunFor(1.0);
    EXPECT_NEAR(1000.0f - zombie->currentHealth, GetParam().perSecond, GetParam().perSecond * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BurnTest, ::testing::Values(BurnCase{150.0f, 8.0f}, BurnCase{50.0f, 2.0f}),
                         [](const auto& info) { return testsupport::CaseName("MaxHealth", info.param.maxHealth); });

TEST_F(ElementsTest, ABurnAloneDoesNotKillUntilTheNextHit) {
    Enemy* zombie = MakeZombie(100.0f);
    zombie->currentHealth = 1.0f;
    zombie->TakeDamage(0.0f, "Plasma");
    engine->RunFor(1.0);
    EXPECT_LT(zombie->currentHealth, 0.0f);
    EXPECT_FALSE(zombie->isDead);
    zombie->TakeDamage(0.0f, "Fire");
    EXPECT_TRUE(zombie->isDead);
}

TEST_F(ElementsTest, AnAreaEffectDamagesOnceAfterASecondThenOnlyRefreshes) {
    Enemy* zombie = MakeZombie(100.0f);
    GameObject* bomb = GameObject::Create("AquaBomb");
    auto* effect = bomb->AddComponent<EffectDamage>();
    effect->enemyLayers = 1 << content::kEnemyLayer;
    effect->range = 3.0f;
    engine->RunFor(0.9);
    EXPECT_EQ(zombie->currentHealth, 100.0f);
    engine->RunFor(0.3);
    EXPECT_EQ(zombie->currentHealth, 75.0f) << "25 % of 100 in Operation";
    EXPECT_GT(zombie->aquaEffect, 0.0f);
    engine->RunFor(3.0);
    EXPECT_EQ(zombie->currentHealth, 75.0f);
}

TEST_F(ElementsTest, ABaseStatusShowsItsIconWhileItRuns) {
    const char* elements[4] = {"Fire", "Ice", "Electricity", "BlueFire"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(elements[i]);
        Enemy* zombie = MakeZombie(1e6f);
        for (auto& icon : zombie->statusImg) {
            icon = GameObject::Create("Icon");
            icon->SetActive(false);
        }
        zombie->TakeDamage(0.0f, elements[i]);
        Frame(2);
        for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(zombie->statusImg[j]->activeSelf(), i == j) << "icon " << j;
        engine->RunFor(2.2);
        EXPECT_FALSE(zombie->statusImg[i]->activeSelf()) << "the status ran out";
        zombie->TakeDamage(0.0f, elements[i]);
        Frame(2);
        EXPECT_TRUE(zombie->statusImg[i]->activeSelf()) << "a new hit shows it again";
        GameObject::Destroy(&zombie->gameObject());
    }
}

TEST_F(ElementsTest, PairedStatusesRollForACombination) {
    Enemy* zombie = MakeZombie(1e6f);
    static const engine::Template kAqua("AquaBomb", [](GameObject& root) { root.AddComponent<EffectDamage>(); });
    zombie->aquaPrefab = &kAqua;
    zombie->effectTriggerChance = 0.0f;  // every roll succeeds
    zombie->fireEffect = 5.0f;
    zombie->iceEffect = 5.0f;
    engine->RunFor(0.5);
    EXPECT_GE(engine::GameObject::FindObjectsOfType<EffectDamage>().size(), 2u) << "a roll every 0.2 s";
    engine->RunFor(6.0);
    EXPECT_LE(engine::GameObject::FindObjectsOfType<EffectDamage>().size(), 26u) << "each lives 5 s";
}

TEST_F(ElementsTest, InSurvivalTheShopsLevelsStrengthenAquaBombsAndLengthenFrostFire) {
    MakeSession(Core::GameType::Survival, {MakeWave(1, 0, 1.0f)});
    auto* shop = GameObject::Create("EffectShop")->AddComponent<UpgadeShop>();
    shop->aquaDamageLevel = 2.0f;
    shop->frostFireDamageLevel = 3.0f;
    Enemy* zombie = MakeZombie(1000.0f);
    GameObject* bomb = GameObject::Create("AquaBomb");
    auto* effect = bomb->AddComponent<EffectDamage>();
    effect->enemyLayers = 1 << content::kEnemyLayer;
    effect->range = 3.0f;
    engine->RunFor(1.2);
    EXPECT_EQ(1000.0f - zombie->currentHealth, 32.0f) << "25 + 30 x 0.25 = 32.5, rounded to the even 32";
    zombie->TakeDamage(0.0f, "FrostFire");
    EXPECT_FLOAT_EQ(zombie->frostFireEffect, 2.0f + 3.0f * 5.0f * 0.02f);
}

}  // namespace
