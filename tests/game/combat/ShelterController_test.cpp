// The Core: hits, destruction and healing.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/combat/Enemy.h"
#include "game/combat/ShelterController.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

// Builds a scene with one Core, its animator and its health bar, then damages and heals the Core
// through direct calls. Each call takes effect at once on health, the bar, the animator and the
// static Enemy::isGameFinish, so the hit and healing tests need no further frame. The last two
// tests add a second Core and check that the first stays the registered one.
class ShelterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This flag is static and a destroyed Core sets it, so a value left by an earlier test
        // would spoil the checks.
        Enemy::isGameFinish = false;
        bar = engine::GameObject::Create("HealthBar")->AddComponent<engine::Image>();
        // The tag is the only link made here between the bar and the Core; the image is never
        // handed to the controller.
        bar->gameObject().SetTag("CoreHealth_Filled");
        auto* core = engine::GameObject::Create("Core");
        core->SetTag("Core");
        auto* animator = core->AddComponent<engine::Animator>();
        animator->AddParameter("takeDamage", engine::AnimatorParameterType::Trigger);
        animator->AddParameter("isDestroy", engine::AnimatorParameterType::Bool);
        shelter = core->AddComponent<ShelterController>();
        Frame();
    }
    ShelterController* shelter = nullptr;
    engine::Image* bar = nullptr;
};

struct HitCase {
    std::vector<int> hits;
    float health;
    bool destroyed;
};

class ShelterHitTest : public ShelterTest, public ::testing::WithParamInterface<HitCase> {};

// Reaching exactly 0 destroys, as 60 + 40 shows, while 99 leaves 1 and the Core stands. Health is
// not held at 0: three hits of 40 leave -20, and only the bar's fill stops at 0.
TEST_P(ShelterHitTest, HitsLowerHealthAndTheLastOneDestroys) {
    for (int damage : GetParam().hits) shelter->TakeDamage(damage);
    EXPECT_EQ(shelter->currentHealth, GetParam().health);
    EXPECT_EQ(shelter->isDestroy, GetParam().destroyed);
    EXPECT_EQ(Enemy::isGameFinish, GetParam().destroyed);
    EXPECT_EQ(shelter->Animator->GetBool("isDestroy"), GetParam().destroyed);
    EXPECT_FLOAT_EQ(bar->fillAmount(), std::max(0.0f, GetParam().health / 100.0f));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShelterHitTest,
                         ::testing::Values(HitCase{{40, 40}, 20, false}, HitCase{{40, 40, 40}, -20, true},
                                           HitCase{{60, 40}, 0, true}, HitCase{{99}, 1, false}),
                         [](const auto& info) {
                             // gtest needs a distinct name for each case, so two cases with the
                             // same list of hits would clash.
                             std::string hits = "Hits";
                             for (int damage : info.param.hits) hits += " " + std::to_string(damage);
                             return testsupport::CaseName(hits);
                         });

// 80 + 40 is cut to 100. The hit of 150 then gives -50, and healing still adds its 40 to reach
// -10, but the destroyed state remains.
TEST_F(ShelterTest, HealingStopsAtFullHealthAndDoesNotUndoDestruction) {
    shelter->TakeDamage(20);
    shelter->TakeHealth(40);
    EXPECT_EQ(shelter->currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    shelter->TakeDamage(150);
    shelter->TakeHealth(40);
    EXPECT_EQ(shelter->currentHealth, -10.0f);
    EXPECT_TRUE(shelter->isDestroy);
}

// The error comes while the component is being added, before any frame runs.
TEST_F(ShelterTest, ASecondCoreStaysUnregistered) {
    auto* second = engine::GameObject::Create("Core2")->AddComponent<ShelterController>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one ShelterController Script in Scene"));
    EXPECT_EQ(ShelterController::instance.Get(), shelter);
    EXPECT_NE(ShelterController::instance.Get(), second);
}

// The first Core's hit sets the bar to 0.7 before the second is damaged and healed, so either call
// reaching the bar would show.
TEST_F(ShelterTest, ASecondCoreStaysInert) {
    auto* second = engine::GameObject::Create("Core2")->AddComponent<ShelterController>();
    Frame();
    shelter->TakeDamage(30);
    second->TakeDamage(500);
    second->TakeHealth(40);
    EXPECT_FALSE(second->isDestroy);
    EXPECT_FALSE(Enemy::isGameFinish) << "an unregistered Core stops no zombie";
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.7f) << "the health bar shows the scene's Core";
}

}  // namespace
