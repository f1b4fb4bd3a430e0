// The XP flyer: its two pools, launches in pool order towards the XP bar, an effect's return to
// the pool after two seconds, growth when every effect flies, and the zombie death that launches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/MoneyXpContent.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/ParticleToTarget.h"
#include "game/hud/AnimateXPandMoney.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Pool = std::vector<engine::Ref<GameObject>>;

// Checks the flyer by which objects of its pools are switched on, with small templates in place of
// the scene's effects. MakeFlyer wires the templates, the parent of the pools and the target; the
// next Frame lets the flyer register as the shared instance and fill both pools. After that a test
// calls SetAnimateXP, or kills a zombie that leads to the same launch, and counts with Flying. The
// instance is static, so both fixtures reset it before a new flyer is made.
const engine::Template& TestXPEffect() {
    static const engine::Template effect("TestXP", [](GameObject& root) {
        root.AddComponent<engine::ParticleSystem>();
        root.AddComponent<ParticleToTarget>();
    });
    return effect;
}

// The template is a function static, so its address stays valid for the flyers that are given it.
// Its builder adds nothing, because the tests look at money effects only as pool entries.
const engine::Template& TestMoneyEffect() {
    static const engine::Template effect("TestMoney", [](GameObject&) {});
    return effect;
}

// A flyer whose pools live under "EffectLocation" and whose XP effects fly to "XPBar".
AnimateXPandMoney* MakeFlyer(const engine::Template* xp = &TestXPEffect(),
                             const engine::Template* money = &TestMoneyEffect()) {
    GameObject* holder = GameObject::Create("AnimateXPandMoney");
    auto* flyer = holder->AddComponent<AnimateXPandMoney>();
    flyer->effectPrefabs = xp;
    flyer->effectPrefabsMoney = money;
    flyer->effectLocation = &GameObject::Create("EffectLocation", &holder->transform())->transform();
    // A launch takes its target from entry 1, so this helper fills that entry and no other.
    flyer->targetPosition[1] = &GameObject::Create("XPBar")->transform();
    return flyer;
}

// An entry counts as flying when its object is switched on; an empty reference counts as not
// flying.
int Flying(const Pool& pool) {
    int active = 0;
    for (const auto& effect : pool)
        if (effect && effect->activeSelf()) ++active;
    return active;
}

class AnimateXPandMoneyTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // HudTest does not reset this instance. A flyer still registered from an earlier test
        // would keep the new one from registering and from filling its pools.
        AnimateXPandMoney::instance.Reset();
        flyer = MakeFlyer();
        Frame();  // the flyer registers and fills its pools
    }

    AnimateXPandMoney* flyer = nullptr;
};

TEST_F(AnimateXPandMoneyTest, BothPoolsStartWithFiveSwitchedOffEffects) {
    EXPECT_EQ(AnimateXPandMoney::instance.Get(), flyer);
    for (const Pool* pool : {&flyer->EffectBox, &flyer->EffectBoxMoney}) {
        ASSERT_EQ(pool->size(), 5u);
        EXPECT_EQ(Flying(*pool), 0);
        for (const auto& effect : *pool) EXPECT_EQ(effect->transform().parent(), flyer->effectLocation.Get());
    }
    // The free effect is the first switched-off entry in pool order, so an unused pool offers
    // entry 0.
    EXPECT_EQ(flyer->GetEffectFromEffectBox(), flyer->EffectBox[0].Get());
    EXPECT_EQ(flyer->GetEffectFromEffectBoxMoney(), flyer->EffectBoxMoney[0].Get());
}

TEST_F(AnimateXPandMoneyTest, ALaunchFliesTheFirstFreeEffectToTheXPBar) {
    // The launch point is used exactly as given, including the depth in z.
    const Vector3 where{320.0f, 180.0f, 12.0f};
    flyer->SetAnimateXP(where);
    GameObject* effect = flyer->EffectBox[0].Get();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->transform().position(), where);
    EXPECT_EQ(effect->GetComponent<ParticleToTarget>()->Target.Get(), flyer->targetPosition[1].Get());
    EXPECT_EQ(flyer->GetEffectFromEffectBox(), flyer->EffectBox[1].Get());
    EXPECT_EQ(Flying(flyer->EffectBoxMoney), 0) << "kills launch no money effect";
}

TEST_F(AnimateXPandMoneyTest, AnEffectIsBackInThePoolAfterTwoSeconds) {
    flyer->SetAnimateXP({10.0f, 10.0f, 5.0f});
    // The checks at 1.9 s and 2.1 s lie on either side of the two-second flight, so the test does
    // not depend on the exact frame of the return.
    engine->RunFor(1.9);
    EXPECT_TRUE(flyer->EffectBox[0]->activeSelf());
    engine->RunFor(0.2);
    EXPECT_FALSE(flyer->EffectBox[0]->activeSelf());
    EXPECT_EQ(flyer->GetEffectFromEffectBox(), flyer->EffectBox[0].Get()) << "the next kill reuses it";
}

TEST_F(AnimateXPandMoneyTest, WhenEveryEffectFliesTheLaunchShowsNothingAndBothPoolsGrowByOne) {
    // Five launches 0.3 s apart take 1.5 s, less than one flight, so the first effect is still in
    // the air when the sixth launch comes.
    for (int kill = 0; kill < 5; ++kill) {
        flyer->SetAnimateXP({static_cast<float>(kill), 0.0f, 5.0f});
        engine->RunFor(0.3);
    }
    EXPECT_EQ(Flying(flyer->EffectBox), 5);
    // This launch finds no free entry. It adds one switched-off effect to each pool but launches
    // neither, so five keep flying while both sizes go from 5 to 6. The money pool grows along
    // with the XP pool although none of its effects is in use.
    flyer->SetAnimateXP({99.0f, 0.0f, 5.0f});
    EXPECT_EQ(Flying(flyer->EffectBox), 5) << "the sixth kill shows no effect";
    ASSERT_EQ(flyer->EffectBox.size(), 6u);
    EXPECT_EQ(flyer->EffectBoxMoney.size(), 6u);
    EXPECT_FALSE(flyer->EffectBox[5]->activeSelf());
    // After a growth this field reads 1 while the pools hold six, so it must not be taken for the
    // pool size.
    EXPECT_EQ(flyer->effectCapacity, 1);

    // No time has passed since the sixth launch, so the first five are still flying and entry 5 is
    // the only free one.
    flyer->SetAnimateXP({7.0f, 0.0f, 5.0f});
    EXPECT_TRUE(flyer->EffectBox[5]->activeSelf()) << "the new effect takes the next kill";
    EXPECT_EQ(flyer->EffectBox.size(), 6u);
}

TEST_F(AnimateXPandMoneyTest, ASecondFlyerStaysUnregisteredAndMakesNoPool) {
    AnimateXPandMoney* second = MakeFlyer();
    // The second flyer gets its frame too, with good templates, so its empty pools come from the
    // instance being taken already and not from a missing start.
    Frame();
    EXPECT_EQ(AnimateXPandMoney::instance.Get(), flyer);
    EXPECT_TRUE(second->EffectBox.empty());
    EXPECT_TRUE(second->EffectBoxMoney.empty());
}

TEST_F(AnimateXPandMoneyTest, AMissingTemplateIsReportedOnceAndLaunchesShowNothing) {
    AnimateXPandMoney::instance.Reset();  // the scene's flyer is gone; a flyer with no XP effect takes over
    AnimateXPandMoney* broken = MakeFlyer(nullptr, &TestMoneyEffect());
    Frame();
    ASSERT_EQ(AnimateXPandMoney::instance.Get(), broken);
    // Each launch finds the XP pool empty and tries to grow both pools. The XP pool stays empty
    // for want of a template, while the money pool goes from 5 to 6, 7 and 8.
    for (int kill = 0; kill < 3; ++kill) broken->SetAnimateXP({1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(broken->EffectBox.empty());
    EXPECT_EQ(broken->EffectBoxMoney.size(), 5u + 3u) << "the money pool still grows with each empty launch";
    int reports = 0;
    // The matching lines are counted, since a search for one would also pass if each of the three
    // launches reported the error again.
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.message.find("no XP effect template") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(AnimateXPandMoneyTest, TheScenesFlyerSendsSparksToTheGivenXPBar) {
    // The fixture's flyer is already registered, so the instance has to be emptied before the
    // scene's flyer can take it in the next frame.
    AnimateXPandMoney::instance.Reset();
    GameObject* canvas = GameObject::Create("HudCanvas");
    content::MakeScreenCanvas(*canvas, 0);
    engine::Transform& bar = GameObject::Create("XPBar", &canvas->transform())->transform();
    content::PlaceXPFlyer(*canvas, &bar);
    Frame();
    AnimateXPandMoney* sceneFlyer = AnimateXPandMoney::instance.Get();
    ASSERT_NE(sceneFlyer, nullptr);
    ASSERT_EQ(sceneFlyer->EffectBox.size(), 5u);
    EXPECT_EQ(sceneFlyer->EffectBoxMoney.size(), 5u);
    sceneFlyer->SetAnimateXP({400.0f, 300.0f, 10.0f});
    auto* mover = sceneFlyer->EffectBox[0]->GetComponent<ParticleToTarget>();
    ASSERT_NE(mover, nullptr);
    // The target must be the very transform passed to PlaceXPFlyer, which is why its address is
    // compared.
    EXPECT_EQ(mover->Target.Get(), &bar);
    EXPECT_TRUE(mover->enabled()) << "the effect has sparks to steer";
}

// ---- the caller ---------------------------------------------------------------------------

class ZombieXPFlyerTest : public combattest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        AnimateXPandMoney::instance.Reset();
    }
};

TEST_F(ZombieXPFlyerTest, AZombiesDeathLaunchesAnEffectAtItsScreenPosition) {
    GameObject* eye = GameObject::Create("Main Camera");
    // The camera is tagged and placed before the frame runs, so it is there when the zombie's
    // death needs a screen position.
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 10.0f, -10.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    AnimateXPandMoney* flyer = MakeFlyer();
    Enemy* zombie = MakeZombie({2.0f, 0.0f, 3.0f}, 10.0f);
    Frame();
    zombie->TakeDamage(20.0f, "Fire");
    ASSERT_EQ(Flying(flyer->EffectBox), 1);
    // The expected point is worked out after the kill. No frame runs between the launch and this
    // line, so the zombie and the camera are still where they were.
    const Vector3 expected = camera->WorldToScreenPoint(zombie->transform().position());
    EXPECT_EQ(flyer->EffectBox[0]->transform().position(), expected);
    EXPECT_GT(expected.x, 0.0f) << "a point in view lands on the screen";
}

// The flyer exists here and the camera does not. The death must complete all the same, with the
// launch left out.
TEST_F(ZombieXPFlyerTest, AZombieDiesWithoutCameraOrFlyer) {
    AnimateXPandMoney* flyer = MakeFlyer();
    Enemy* lonely = MakeZombie({0.0f, 0.0f, 0.0f}, 10.0f);
    Frame();
    lonely->TakeDamage(20.0f, "Fire");
    EXPECT_TRUE(lonely->isDead);
    EXPECT_EQ(Flying(flyer->EffectBox), 0) << "no camera: no screen position, no effect";
}

}  // namespace
