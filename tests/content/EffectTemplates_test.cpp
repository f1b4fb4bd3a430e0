// The six area effects a combination leaves and the zombies that carry them.
#include <gtest/gtest.h>

#include "content/Layers.h"
#include "content/combat/EffectTemplates.h"
#include "content/combat/ZombieTemplates.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/Enemy.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;
using Elements = EffectDamage::Elements;

// The status is a pointer to a member of Enemy, so one test body can read a different field for
// each effect: the Aqua case reads aquaEffect, the Ash case ashEffect.
struct EffectCase {
    Elements effect;
    const char* element;
    float Enemy::*status;
};

class EffectTemplateTest : public sessiontest::SessionTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    // The game-finished flag is static and would carry over from an earlier test. The layers are
    // registered here because the test body puts its zombie on one of them.
    void SetUp() override {
        SessionTest::SetUp();
        Enemy::isGameFinish = false;
        content::RegisterLayers();
    }
};

TEST_P(EffectTemplateTest, ItDamagesTheZombieBesideItOnceAndSetsItsStatus) {
    GameObject* body = GameObject::Create("Zombie");
    body->SetLayer(content::kEnemyLayer);
    body->transform().SetPosition({1.5f, 0.0f, 0.0f});
    body->AddComponent<engine::CapsuleCollider>();
    auto* zombie = body->AddComponent<Enemy>();
    zombie->MaxHealth = 1000.0f;
    // Above 100, so a percentage roll cannot miss and the status check below does not depend on
    // luck.
    zombie->effectTriggerChance = 101.0f;
    // Gives the zombie a frame of its own before the effect appears; the sums below count on its
    // health starting from the 1000 set above.
    Frame();

    GameObject* effect = engine::Instantiate(content::AreaEffectTemplate(GetParam().effect), engine::Vector3{0.0f},
                                             engine::kIdentityRotation);
    EXPECT_EQ(effect->GetComponent<EffectDamage>()->element, GetParam().element);
    engine->RunFor(1.1);
    // The loss is measured rather than compared with a fixed number, so a change in an effect's
    // damage does not break the test. With 960 health left it would be 40, and the later reading
    // must then give 40 again.
    const float firstPulse = 1000.0f - zombie->currentHealth;
    EXPECT_GT(firstPulse, 0.0f) << "the first pulse damages";
    EXPECT_GT(zombie->*GetParam().status, 0.0f);
    engine->RunFor(1.0);
    // Later pulses deal nothing; only the two burning storms keep taking health.
    if (GetParam().effect != Elements::LightningStorm && GetParam().effect != Elements::Plasma) {
        // Exact comparison works here: if the health has not changed, the same subtraction gives
        // the same float.
        EXPECT_EQ(1000.0f - zombie->currentHealth, firstPulse);
    }
}

// The element text doubles as the test name, so it must stay unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Combinations, EffectTemplateTest,
    ::testing::Values(EffectCase{Elements::Aqua, "Aqua", &Enemy::aquaEffect},
                      EffectCase{Elements::LightningStorm, "LightningStorm", &Enemy::LigtningStormEffect},
                      EffectCase{Elements::Plasma, "Plasma", &Enemy::plasmaEffect},
                      EffectCase{Elements::Ash, "Ash", &Enemy::ashEffect},
                      EffectCase{Elements::FrostFire, "FrostFire", &Enemy::frostFireEffect},
                      EffectCase{Elements::Energy, "Energy", &Enemy::energyEffect}),
    [](const auto& info) { return std::string(info.param.element); });

using ZombieEffectsTest = sessiontest::SessionTest;

// Addresses are compared, not contents: each zombie must point at the very template object the
// content functions return, and those functions must return the same object on every call. An
// equal copy would fail.
TEST_F(ZombieEffectsTest, ZombiesCarryEveryCombinationsEffectAndTheLightning) {
    // The fields are read from an instantiated zombie, so the check also covers that the pointers
    // survive the copy from the template.
    for (const engine::Template* kind : {&content::NormalZombie(), &content::BigZombie()}) {
        Enemy* zombie = engine::Instantiate(*kind)->GetComponent<Enemy>();
        EXPECT_EQ(zombie->aquaPrefab, &content::AreaEffectTemplate(Elements::Aqua));
        EXPECT_EQ(zombie->LigtningStormPrefab, &content::AreaEffectTemplate(Elements::LightningStorm));
        EXPECT_EQ(zombie->plasmaEffectPrefab, &content::AreaEffectTemplate(Elements::Plasma));
        EXPECT_EQ(zombie->ashEffectPrefab, &content::AreaEffectTemplate(Elements::Ash));
        EXPECT_EQ(zombie->frostFirePrefab, &content::AreaEffectTemplate(Elements::FrostFire));
        EXPECT_EQ(zombie->energyEffectPrefabs, &content::AreaEffectTemplate(Elements::Energy));
        // The lightning has its own function and is not picked by an Elements value like the six
        // above.
        EXPECT_EQ(zombie->LigtningEffectPrefab, &content::LightningVisual());
    }
}

}  // namespace
