// Animators: parameters of every kind, unknown names, states, transitions and the frame step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorTransition;
using engine::LogLevel;

// A zombie: Walk (looping) -> Attack (0.55 s) on the trigger "isAttack" (back after its clip), Death from
// any state on "isDeath", Fast while "Forward" > 5, Variant while "DeathTrigger" == 2.
std::shared_ptr<AnimatorController> ZombieController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Forward", AnimatorParameterType::Float, 1.5f);
    c->AddParameter("isAttack", AnimatorParameterType::Trigger);
    c->AddParameter("isDeath", AnimatorParameterType::Trigger);
    // The defaults keep a fresh animator in Walk: this starts true and "DeathTrigger" starts at 3,
    // so neither way to Variant is open, and "Forward" at 1.5 is below the limit for Fast.
    c->AddParameter("isDeathBool", AnimatorParameterType::Bool, 1.0f);
    c->AddParameter("DeathTrigger", AnimatorParameterType::Int, 3.0f);
    // The first state added is the one an animator starts in.
    c->AddState("Walk", 1.0f, true);
    c->AddState("Attack", 0.55f, false);
    c->AddState("Death", 2.0f, false);
    c->AddState("Fast", 1.0f, true);
    c->AddState("Variant", 1.0f, false);
    c->AddTransition({"Walk", "Attack", {{AnimatorConditionMode::If, "isAttack"}}});
    // No condition, only an exit time of 1.0, counted in clip lengths: the state is left once its
    // clip has played through.
    c->AddTransition({"Attack", "Walk", {}, true, 1.0f});
    // An empty source name means any state.
    c->AddTransition({"", "Death", {{AnimatorConditionMode::If, "isDeath"}}});
    c->AddTransition({"Walk", "Fast", {{AnimatorConditionMode::Greater, "Forward", 5.0f}}});
    // Greater and Less are both strict, so at exactly 5 neither transition holds and the zombie
    // stays in the state it is in.
    c->AddTransition({"Fast", "Walk", {{AnimatorConditionMode::Less, "Forward", 5.0f}}});
    c->AddTransition({"Walk", "Variant", {{AnimatorConditionMode::Equals, "DeathTrigger", 2.0f}}});
    c->AddTransition({"Walk", "Variant", {{AnimatorConditionMode::IfNot, "isDeathBool"}}});
    return c;
}

class AnimatorTest : public testsupport::EngineTest {
protected:
    engine::Animator* MakeAnimator(std::shared_ptr<const AnimatorController> controller, const char* name = "Zombie") {
        auto* animator = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }
};

TEST_F(AnimatorTest, ParametersOfEveryKindStartAtTheirDefaultsAndReadBackWhatWasSet) {
    engine::Animator* a = MakeAnimator(ZombieController());
    // Read before any frame has run: the defaults are in place as soon as the controller is set.
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 1.5f);
    EXPECT_TRUE(a->GetBool("isDeathBool"));
    // The default is declared as the float 3.0 and reads back as an integer.
    EXPECT_EQ(a->GetInteger("DeathTrigger"), 3);
    EXPECT_FALSE(a->GetTrigger("isAttack"));

    a->SetFloat("Forward", 3.25f);
    a->SetBool("isDeathBool", false);
    a->SetInteger("DeathTrigger", -1);
    a->SetTrigger("isDeath");
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 3.25f);
    EXPECT_FALSE(a->GetBool("isDeathBool"));
    EXPECT_EQ(a->GetInteger("DeathTrigger"), -1);
    // Reading a trigger does not use it up; it stays set until it is reset or a transition takes
    // it.
    EXPECT_TRUE(a->GetTrigger("isDeath"));
    a->ResetTrigger("isDeath");
    EXPECT_FALSE(a->GetTrigger("isDeath"));

    // Local parameters work without any controller.
    auto* panel = engine::GameObject::Create("Banner")->AddComponent<engine::Animator>();
    EXPECT_TRUE(panel->AddParameter("isOpen", AnimatorParameterType::Bool));
    panel->SetBool("isOpen", true);
    EXPECT_TRUE(panel->GetBool("isOpen"));
    // Declaring a name twice is refused with false and a warning.
    EXPECT_FALSE(panel->AddParameter("isOpen", AnimatorParameterType::Bool));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'isOpen' is empty or already declared"));
    EXPECT_EQ(panel->currentStateName(), "");
}

TEST_F(AnimatorTest, ParametersReadByIndexMatchTheirNamesAndBadIndicesReadAsDefaults) {
    engine::Animator* a = MakeAnimator(ZombieController());
    a->SetFloat("Forward", 2.75f);
    a->SetBool("isDeathBool", false);
    const int forward = a->ParameterIndex("Forward");
    const int dead = a->ParameterIndex("isDeathBool");
    ASSERT_GE(forward, 0);
    ASSERT_GE(dead, 0);
    EXPECT_FLOAT_EQ(a->FloatAt(forward), 2.75f);
    EXPECT_FALSE(a->BoolAt(dead));
    a->SetBool("isDeathBool", true);
    // The index found earlier still reads the new value, so it can be looked up once and kept.
    EXPECT_TRUE(a->BoolAt(dead));
    EXPECT_EQ(a->ParameterIndex("isJump"), -1);
    // Out of range or of another kind: the default, with no warning on the way.
    EXPECT_FLOAT_EQ(a->FloatAt(-1), 0.0f);
    // The count is one past the last valid index.
    EXPECT_FLOAT_EQ(a->FloatAt(a->parameterCount()), 0.0f);
    // The bool is true and "Forward" is 2.75 at this point, so a converted value would read as 1
    // or true; the defaults show that nothing is converted between kinds.
    EXPECT_FLOAT_EQ(a->FloatAt(dead), 0.0f);
    EXPECT_FALSE(a->BoolAt(forward));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, UnknownNamesAndWrongKindsWarnOncePerNameAndChangeNothing) {
    // Both animators share one controller, and a mistake is remembered with it, not with each
    // animator.
    auto controller = ZombieController();
    engine::Animator* first = MakeAnimator(controller, "Zombie1");
    engine::Animator* second = MakeAnimator(controller, "Zombie2");
    for (engine::Animator* a : {first, second}) {
        a->SetTrigger("isJump");
        a->SetBool("isJump", true);
        EXPECT_FALSE(a->GetBool("isJump"));
        EXPECT_EQ(a->GetInteger("Speed"), 0);
        a->SetBool("Forward", true);  // a float
    }
    // The bool written to a float parameter has left its default untouched.
    EXPECT_FLOAT_EQ(first->GetFloat("Forward"), 1.5f);
    // Shared content reports its mistake once, not once per zombie.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'isJump' does not exist. (Animator on 'Zombie1')"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'Speed' does not exist. (Animator on 'Zombie1')"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'Forward' is a float, not a bool. (Animator on 'Zombie1')"), 1);
    // Ten calls by two animators leave three lines, one for each name, all naming the first
    // animator that asked. "isJump" is reported once although it was used both as a trigger and as
    // a bool.
    EXPECT_EQ(log.Lines().size(), 3u);

    // Without a controller each animator reports its own.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::Animator>();
    // With no controller to share, the animator keeps its own record, so the second call adds no
    // line.
    bare->SetTrigger("isAttack");
    bare->SetTrigger("isAttack");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'isAttack' does not exist. (Animator on 'Bare')"), 1);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTakesIt) {
    engine::Animator* a = MakeAnimator(ZombieController());
    EXPECT_EQ(a->currentStateName(), "Walk");
    a->SetTrigger("isAttack");
    EXPECT_TRUE(a->GetTrigger("isAttack"));
    Frame();
    EXPECT_EQ(a->currentStateName(), "Attack");
    // The transition has used the trigger up, which is why setting it again below counts as a new
    // request.
    EXPECT_FALSE(a->GetTrigger("isAttack"));

    // Set again while attacking: no transition from Attack tests it, so it stays set.
    a->SetTrigger("isAttack");
    // Attack leaves after its clip (0.55 s: on its 17th frame); Walk then takes the waiting trigger.
    Frame(16);
    EXPECT_EQ(a->currentStateName(), "Attack");
    EXPECT_TRUE(a->GetTrigger("isAttack"));
    Frame();
    EXPECT_EQ(a->currentStateName(), "Walk");
    // One transition is taken in a frame: the frame before entered Walk with the trigger still
    // set, and only this one goes on to Attack.
    Frame();
    EXPECT_EQ(a->currentStateName(), "Attack");
    EXPECT_FALSE(a->GetTrigger("isAttack"));
}

TEST_F(AnimatorTest, ConditionsOfEveryKindChooseTheirTransition) {
    struct Case {
        const char* what;
        void (*set)(engine::Animator&);
        const char* expected;
    };
    // The limit itself is included: a "Forward" of exactly 5.0 is not greater than 5, so the
    // zombie stays in Walk.
    const Case cases[] = {
        {"float above", [](engine::Animator& a) { a.SetFloat("Forward", 5.5f); }, "Fast"},
        {"float not above", [](engine::Animator& a) { a.SetFloat("Forward", 5.0f); }, "Walk"},
        {"int equal", [](engine::Animator& a) { a.SetInteger("DeathTrigger", 2); }, "Variant"},
        {"int not equal", [](engine::Animator& a) { a.SetInteger("DeathTrigger", 1); }, "Walk"},
        {"bool false", [](engine::Animator& a) { a.SetBool("isDeathBool", false); }, "Variant"},
        {"trigger from any state", [](engine::Animator& a) { a.SetTrigger("isDeath"); }, "Death"},
    };
    for (const Case& c : cases) {
        // A fresh animator for each case, so that every row starts in Walk with the default
        // parameters.
        engine::Animator* a = MakeAnimator(ZombieController());
        c.set(*a);
        Frame();
        EXPECT_EQ(a->currentStateName(), c.expected) << c.what;
        engine::Object::DestroyImmediate(&a->gameObject());
    }
}

TEST_F(AnimatorTest, AnyStateDoesNotRestartTheStateItLeadsToAndGoesFirst) {
    engine::Animator* a = MakeAnimator(ZombieController());
    a->SetFloat("Forward", 9.0f);
    a->SetTrigger("isDeath");  // both Walk->Fast and Any->Death hold: any state goes first
    Frame();
    EXPECT_EQ(a->currentStateName(), "Death");
    Frame(15);
    // The clip is 2 s long and 15 frames last 0.5 s, so a quarter has been played. The frame that
    // entered the state adds no time of its own.
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-4f);
    a->SetTrigger("isDeath");  // Death again: not into itself, so the trigger waits
    Frame(15);
    EXPECT_EQ(a->currentStateName(), "Death");
    // Had the state been entered again, its time would have started over; instead it goes on from
    // 0.25 to 0.5.
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(a->GetTrigger("isDeath"));
}

TEST_F(AnimatorTest, StatesMoveInScaledTimeOnlyWhileTheAnimatorIsEnabled) {
    engine::Animator* a = MakeAnimator(ZombieController());
    Frame(15);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    a->SetTrigger("isAttack");
    // At a time scale of 0 these frames advance nothing, although the trigger for Attack is set.
    Frame(30);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_EQ(a->currentStateName(), "Walk");  // no transition is taken while frozen
    engine::Time::SetTimeScale(1.0f);
    // Cleared before the next frame in moving time, or Walk would take it and the times below
    // would belong to Attack.
    a->ResetTrigger("isAttack");
    a->SetEnabled(false);
    Frame(15);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
    a->SetEnabled(true);
    // Speed multiplies the time step: 15 frames of 0.5 s at double speed add 1.0 s, one whole
    // length of Walk.
    a->speed = 2.0f;
    Frame(15);
    // Looping: 0.5 + 1.0 clip lengths; the pose wraps to the middle of the clip.
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-4f);
    EXPECT_NEAR(a->clipTime(), 0.5f, 1e-4f);
    // Disabling and enabling again must leave the animator registered once, not twice.
    EXPECT_EQ(engine::Engine::Current().Service<engine::AnimationSystem>().animatorCount(), 1u);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndAnUnknownStateIsReportedOnce) {
    engine::Animator* a = MakeAnimator(ZombieController());
    // Takes effect at once, with no frame in between. The second argument is in clip lengths, so
    // 0.5 starts this 2 s clip at 1 s.
    a->Play("Death", 0.5f);
    EXPECT_EQ(a->currentStateName(), "Death");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    Frame(60);  // does not loop: the pose holds at the end, the time goes on
    // 60 frames are 2 s, one more clip length: 0.5 + 1.0. The clip time stops at the clip's end,
    // 2.0 s.
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(a->clipTime(), 2.0f);
    a->Play("Fly");
    a->Play("Fly");
    // An unknown name leaves the current state playing.
    EXPECT_EQ(a->currentStateName(), "Death");
    EXPECT_EQ(log.Count(LogLevel::Warning, "State 'Fly' does not exist. (Animator on 'Zombie')"), 1);
}

TEST_F(AnimatorTest, BadControllerContentIsRefusedWithTheReason) {
    struct Case {
        AnimatorTransition transition;
        const char* reason;
    };
    // Each row breaks one rule: an unknown target, no condition and no exit time, an undeclared
    // parameter, a yes-or-no test on a float, and a comparison on a trigger.
    const Case cases[] = {
        {{"Walk", "Swim", {{AnimatorConditionMode::If, "isAttack"}}}, "names a state that does not exist"},
        {{"Walk", "Attack", {}}, "has neither conditions nor an exit time"},
        {{"Walk", "Attack", {{AnimatorConditionMode::If, "isJump"}}}, "parameter 'isJump' is not declared"},
        {{"Walk", "Attack", {{AnimatorConditionMode::If, "Forward"}}}, "'Forward' is a float and cannot take"},
        {{"Walk", "Attack", {{AnimatorConditionMode::Greater, "isAttack"}}}, "'isAttack' is a trigger and cannot"},
    };
    auto controller = ZombieController();
    const std::size_t before = controller->transitions().size();
    for (const Case& c : cases) {
        EXPECT_FALSE(controller->AddTransition(c.transition)) << c.reason;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason)) << c.reason;
    }
    // A refused transition is not stored, so the controller the animators share stays usable.
    EXPECT_EQ(controller->transitions().size(), before);

    // State names are unique; a second "Walk" is refused with -1.
    EXPECT_EQ(controller->AddState("Walk", 1.0f), -1);
    // A bad length does not refuse the state: it is added with a length of 1 instead, with a
    // warning, and the index returned is valid.
    const int broken = controller->AddState("Broken", -2.0f);
    EXPECT_FLOAT_EQ(controller->states()[broken].length, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "state 'Broken' has length -2"));
}

}  // namespace
