// The money pop: running totals of gains and of spendings, their text and colours, closing after
// three quiet seconds, and the kills, builds, upgrades and sales that feed it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/hud/MoneyXpContent.h"
#include "content/ui/PanelBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/AnimateMoney.h"
#include "tests/game/building/BuildingFixture.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// Each test feeds the pop gains and spendings, runs the engine's clock, and reads back the label
// text, the background colour and the animator's two bools. Shown, Background, Opened and Closed
// do the reading, so a test compares plain values. AnimateMoneyTest calls the pop directly, while
// the two fixtures at the end reach it through a zombie or a building node. In those tests the pop
// is made before the frame or the Begin call, because that is when the caller takes its reference
// to it.
constexpr Color kGain{0.1f, 0.6f, 0.2f, 1.0f};
constexpr Color kSpend{0.7f, 0.1f, 0.1f, 1.0f};

// A money pop box named "AnimateMoney", as the game scene has it, with its animator's bools.
AnimateMoney* MakeMoneyPop() {
    GameObject* box = GameObject::Create("AnimateMoney");
    auto* animator = box->AddComponent<engine::Animator>();
    // The pop sets these two bools as a pair, and Opened and Closed read both, so both have to be
    // declared.
    animator->AddParameter("isAnimate", engine::AnimatorParameterType::Bool);
    animator->AddParameter("isClose", engine::AnimatorParameterType::Bool);
    auto* pop = box->AddComponent<AnimateMoney>();
    pop->MoneyText = GameObject::Create("MoneyText", &box->transform())->AddComponent<engine::Text>();
    pop->bg_image = box->AddComponent<engine::Image>();
    // The order matters: entry 0 is the background for a gain and entry 1 the one for a spending.
    pop->colors = {kGain, kSpend};
    return pop;
}

std::string Shown(const AnimateMoney& pop) { return pop.MoneyText->text; }
// The image keeps its colour as a vector, so it is turned back into a Color to be compared with
// the constants.
Color Background(const AnimateMoney& pop) { return Color::FromVector4(pop.bg_image->color); }
// Opened and Closed each need both bools to agree, so a box that has not moved yet, with both
// bools false, is neither opened nor closed.
bool Opened(const AnimateMoney& pop) {
    const engine::Animator* animator = pop.animateMoney.Get();
    return animator->GetBool("isAnimate") && !animator->GetBool("isClose");
}
bool Closed(const AnimateMoney& pop) {
    const engine::Animator* animator = pop.animateMoney.Get();
    return !animator->GetBool("isAnimate") && animator->GetBool("isClose");
}

class AnimateMoneyTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        pop = MakeMoneyPop();
        Frame();  // the box takes its animator
    }

    AnimateMoney* pop = nullptr;
};

// The totals run 10, 10 + 10 = 20, 20 + 15 = 35. The quiet gaps add up to 3.5 s, more than one
// window, so the last total holds only because each gain starts the three seconds again.
TEST_F(AnimateMoneyTest, GainsWithinTheWindowAddUp) {
    ASSERT_EQ(pop->animateMoney.Get(), pop->GetComponent<engine::Animator>());
    struct Kill {
        float value;
        double after;  // seconds of quiet before it
        const char* shown;
    };
    for (const Kill kill : {Kill{10.0f, 0.0, "$ 10"}, Kill{10.0f, 1.0, "$ 20"}, Kill{15.0f, 2.5, "$ 35"}}) {
        engine->RunFor(kill.after);
        // This is read before the row's own gain: the first row has no gain before it and expects
        // no lock, while the later rows expect the lock left by the previous gain.
        EXPECT_EQ(pop->isLock, kill.after > 0.0) << "each gain keeps the box open for three more seconds";
        pop->StartAnimateMoney(kill.value);
        EXPECT_EQ(Shown(*pop), kill.shown);
        EXPECT_EQ(Background(*pop), kGain);
        EXPECT_TRUE(Opened(*pop));
    }
}

TEST_F(AnimateMoneyTest, GainsShowInTheirShortestDecimalForm) {
    struct Case {
        std::vector<float> gains;
        const char* shown;
    };
    for (const Case& c : {Case{{35.0f}, "$ 35"}, Case{{12.5f}, "$ 12.5"}, Case{{10.0f, 2.25f}, "$ 12.25"},
                          Case{{0.0f}, "$ 0"}}) {
        // Without this wait the second row would add to the first and show 47.5 instead of 12.5.
        engine->RunFor(4.0);  // a fresh window
        for (float gain : c.gains) pop->StartAnimateMoney(gain);
        EXPECT_EQ(Shown(*pop), c.shown);
    }
}

// The calls alternate inside one window. Spending 150 and then 50 gives -200, and the gain of 5
// goes on from the earlier 20 to 25, so neither total is netted against the other. Text and colour
// follow the latest change.
TEST_F(AnimateMoneyTest, SpendingsAndGainsKeepSeparateTotals) {
    pop->StartAnimateMoney(20.0f);
    engine->RunFor(1.0);
    // A spending is passed as a positive amount; the minus sign is added when the text is made.
    pop->StartAnimateMoneyLoseMoney(150);
    EXPECT_EQ(Shown(*pop), "$ -150");
    EXPECT_EQ(Background(*pop), kSpend);
    pop->StartAnimateMoneyLoseMoney(50);
    EXPECT_EQ(Shown(*pop), "$ -200");
    pop->StartAnimateMoney(5.0f);
    EXPECT_EQ(Shown(*pop), "$ 25");
    EXPECT_EQ(Background(*pop), kGain);
    EXPECT_TRUE(Opened(*pop));
}

TEST_F(AnimateMoneyTest, QuietClosesTheBoxAndTheNextWindowStartsFromNothing) {
    pop->StartAnimateMoney(20.0f);
    pop->StartAnimateMoneyLoseMoney(30);
    // Both changes happen at time zero, so the checks fall at 2.9 s and 3.65 s, which leaves the
    // exact moment of closing open between them.
    engine->RunFor(2.9);
    EXPECT_TRUE(pop->isLock) << "not before three seconds";
    EXPECT_TRUE(Opened(*pop));
    engine->RunFor(0.75);
    EXPECT_FALSE(pop->isLock) << "closed by about three and a half seconds";
    EXPECT_TRUE(Closed(*pop));
    // This brings the time to 4.0 s, when both totals must be back at zero. A total that was kept
    // would show 27 for the gain or -70 for the spending.
    engine->RunFor(0.35);

    pop->StartAnimateMoney(7.0f);
    EXPECT_EQ(Shown(*pop), "$ 7");
    EXPECT_TRUE(Opened(*pop));
    pop->StartAnimateMoneyLoseMoney(40);
    EXPECT_EQ(Shown(*pop), "$ -40");
}

TEST_F(AnimateMoneyTest, NothingClosesBeforeTheFirstChange) {
    // Four seconds is longer than a whole window, so a quiet timer that ran without a first change
    // would have closed the box by now.
    engine->RunFor(4.0);
    EXPECT_FALSE(pop->isStart);
    EXPECT_FALSE(pop->animateMoney->GetBool("isClose")) << "a box that never opened is not closed";
}

// One NaN or infinity in the running sum would spoil the sums after it, so such a gain must stay
// out of the total. The gains around the two bad ones still make 10 + 5 = 15.
TEST_F(AnimateMoneyTest, AGainThatIsNotANumberIsReportedAndIgnored) {
    pop->StartAnimateMoney(10.0f);
    pop->StartAnimateMoney(std::numeric_limits<float>::quiet_NaN());
    pop->StartAnimateMoney(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "gain that is not a number"));
    pop->StartAnimateMoney(5.0f);
    EXPECT_EQ(Shown(*pop), "$ 15");
}

// Counting and closing must not depend on the label, image, colours or animator. The close matters
// here too, because it clears the lock and the total.
TEST_F(AnimateMoneyTest, ABoxWithoutWidgetsOrAnimatorStillCounts) {
    GameObject* bare = GameObject::Create("BareMoneyPop");
    auto* lonely = bare->AddComponent<AnimateMoney>();
    Frame();
    lonely->StartAnimateMoney(3.0f);
    lonely->StartAnimateMoneyLoseMoney(4);
    EXPECT_EQ(lonely->totalValue, 3.0f);
    EXPECT_EQ(lonely->totalLoseValue, 4);
    engine->RunFor(4.0);
    EXPECT_FALSE(lonely->isLock);
    EXPECT_EQ(lonely->totalValue, 0.0f);
}

TEST_F(AnimateMoneyTest, TheScenesMoneyPopGrowsInAndShrinksAway) {
    GameObject* canvas = GameObject::Create("HudCanvas");
    content::MakeScreenCanvas(*canvas, 0);
    content::PlaceMoneyPop(*canvas);
    Frame();
    auto* scenePop = canvas->GetComponentInChildren<AnimateMoney>();
    ASSERT_NE(scenePop, nullptr);
    GameObject* box = &scenePop->gameObject();
    EXPECT_EQ(box->name(), "AnimateMoney") << "zombies and pads find it by this name";
    EXPECT_EQ(box->transform().localScale().x, 0.0f) << "closed until money moves";
    scenePop->StartAnimateMoneyLoseMoney(120);
    // Half a second is enough for the box to reach full scale; the four seconds further down cover
    // the quiet time and the shrinking.
    engine->RunFor(0.5);
    EXPECT_EQ(box->transform().localScale().x, 1.0f);
    EXPECT_EQ(Shown(*scenePop), "$ -120");
    // The pop's own entry is used for comparison, so the scene may change its colours as long as
    // entry 1 stays the spending one.
    EXPECT_EQ(Background(*scenePop), scenePop->colors[1]);
    EXPECT_NE(scenePop->colors[0], scenePop->colors[1]) << "gains and spendings look different";
    engine->RunFor(4.0);
    EXPECT_EQ(box->transform().localScale().x, 0.0f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "does not exist")) << "the animator declares both bools";
}

// ---- the callers --------------------------------------------------------------------------

class ZombieMoneyPopTest : public combattest::CombatTest {};

TEST_F(ZombieMoneyPopTest, AZombiesDeathOpensTheMoneyPopWithItsKillValue) {
    AnimateMoney* pop = MakeMoneyPop();
    Enemy* zombie = MakeZombie({0, 0, 0}, 10.0f);
    // The fraction shows that the kill value reaches the pop unrounded.
    zombie->killValue = 12.5f;
    Frame();
    ASSERT_EQ(zombie->animateMoney.Get(), pop);
    zombie->TakeDamage(20.0f, "Fire");
    EXPECT_EQ(Shown(*pop), "$ 12.5");
    EXPECT_TRUE(Opened(*pop));
    zombie->TakeDamage(20.0f, "Fire");
    EXPECT_EQ(Shown(*pop), "$ 12.5") << "a dead zombie does not pay again";
}

TEST_F(ZombieMoneyPopTest, AZombieDiesWithoutAMoneyPop) {
    Enemy* zombie = MakeZombie({0, 0, 0}, 10.0f);
    Frame();
    zombie->TakeDamage(20.0f, "Fire");
    EXPECT_TRUE(zombie->isDead);
    // The comparison is with the whole balance, so it relies on Money being zero before the kill.
    EXPECT_EQ(PlayerStats::Money, zombie->killValue);
}

class NodeMoneyPopTest : public buildingtest::BuildingTest {};

TEST_F(NodeMoneyPopTest, PaymentsAndTheRefundShowOnTheMoneyPop) {
    AnimateMoney* pop = MakeMoneyPop();
    Begin(1000.0f);
    ASSERT_EQ(node->animateMoney.Get(), pop);
    // The record's prices give the trace: building takes 100, stage two takes 150 more for -250,
    // and the sale returns 150 / 2 = 75. The refund is the first gain, so it shows alone and not
    // as a net sum.
    node->BuildTurret(buildingtest::Record(100, 150, 200));
    EXPECT_EQ(Shown(*pop), "$ -100");
    node->UpgradeTurret_Stage2();
    EXPECT_EQ(Shown(*pop), "$ -250");
    node->SellTurret();
    EXPECT_EQ(Shown(*pop), "$ 75") << "half the stage-two price";
    EXPECT_EQ(Background(*pop), kGain);
}

TEST_F(NodeMoneyPopTest, AFailedPurchaseShowsNothing) {
    AnimateMoney* pop = MakeMoneyPop();
    // A balance of 50 does not cover the price of 100, so the purchase stops before the pop is
    // told and the label keeps its empty text.
    Begin(50.0f);
    node->BuildTurret(buildingtest::Record(100, 150, 200));
    EXPECT_FALSE(pop->isStart);
    EXPECT_EQ(Shown(*pop), "");
}

}  // namespace
