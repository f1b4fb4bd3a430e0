// Trigger contacts on the fixed step: a zombie reaching the Core is told once per contact, again
// after leaving and coming back; switched-off colliders touch nothing; failing receivers do not
// stop the step.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerReceiver.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Vector3;

// Moves and switches colliders, runs frames, and compares the calls that trigger receivers get
// with an expected list. Recorder components write those calls into this shared journal, and
// Told() empties it while reading, so an expectation covers what happened since the last read.
// Order counts: within a pair, the expected lists name the object made first before the other. A
// test therefore builds its objects, calls Frame, and then reads Told().
std::vector<std::string> journal;

class Recorder : public engine::Component, public engine::TriggerReceiver {
public:
    std::function<void(Collider& other)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        // Written before the callback runs, because onEnter may destroy the other object and its
        // name could not be read afterwards.
        journal.push_back(name() + " enter " + other.name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { journal.push_back(name() + " exit " + other.name()); }
};

class Thrower : public engine::Component, public engine::TriggerReceiver {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

class TriggersTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is a global and outlives a test, so entries left by an earlier one are
        // dropped here.
        journal.clear();
    }
    // The Core: a trigger box of edge 2 at the origin.
    engine::BoxCollider* MakeCore() {
        GameObject* core = GameObject::Create("Core");
        auto* box = core->AddComponent<engine::BoxCollider>();
        // Edge 2 puts the faces at -1 and 1 on each axis; the positions in the walk below depend
        // on that.
        box->size = {2, 2, 2};
        box->isTrigger = true;
        core->AddComponent<Recorder>();
        return box;
    }
    // A zombie: an upright capsule of radius 0.5.
    engine::CapsuleCollider* MakeZombie(const std::string& name, const Vector3& at) {
        GameObject* zombie = GameObject::Create(name);
        zombie->transform().SetPosition(at);
        zombie->AddComponent<Recorder>();
        return zombie->AddComponent<engine::CapsuleCollider>();
    }
    std::vector<std::string> Told() {
        std::vector<std::string> told;
        told.swap(journal);
        return told;
    }
};

TEST_F(TriggersTest, AZombieReachingTheCoreIsToldOnceUntilItLeavesAndComesBack) {
    MakeCore();
    Collider* zombie = MakeZombie("Zombie", {-5, 0, 0});
    struct Step {
        float x;
        std::vector<std::string> told;
    };
    // With the Core's face at -1 and a radius of 0.5, the gap is -1.5 - x: 1.5 at x = -3, an
    // overlap of 0.1 at -1.4, and a gap of 0.1 again at -1.6. The steps to -0.5 and 0 stay inside
    // the same contact, so they expect no calls.
    const std::vector<Step> walk = {
        {-3.0f, {}},
        {-1.4f, {"Core enter Zombie", "Zombie enter Core"}},  // the capsule reaches the box at -1.5
        {-0.5f, {}},
        {0.0f, {}},
        {-1.6f, {"Core exit Zombie", "Zombie exit Core"}},
        {-1.0f, {"Core enter Zombie", "Zombie enter Core"}},
    };
    for (const Step& step : walk) {
        SCOPED_TRACE(step.x);
        zombie->transform().SetPosition({step.x, 0, 0});
        // Two frames, so that a call wrongly repeated while the contact lasts would show up in the
        // list.
        Frame(2);
        EXPECT_EQ(Told(), step.told);
    }
}

TEST_F(TriggersTest, SwitchingOffEndsAContactSilentlyAndSwitchingOnWhileTouchingStartsANewOne) {
    struct Case {
        std::string name;
        std::function<void(Collider&, bool on)> set;
        bool offForAFrame;  // or off and on again between two steps
    };
    const std::vector<Case> cases = {
        {"collider switched off", [](Collider& c, bool on) { c.SetEnabled(on); }, true},
        {"object deactivated", [](Collider& c, bool on) { c.gameObject().SetActive(on); }, true},
        {"collider off and on between steps", [](Collider& c, bool on) { c.SetEnabled(on); }, false},
    };
    MakeCore();
    Collider* zombie = MakeZombie("Zombie", {0, 0, 0});
    Frame();
    ASSERT_EQ(Told(), (std::vector<std::string>{"Core enter Zombie", "Zombie enter Core"}));
    // The cases share one zombie. Each starts from the contact that the frame before it
    // established, and its last Frame restores that contact for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*zombie, false);
        if (c.offForAFrame) {
            Frame(2);
            EXPECT_EQ(Told(), std::vector<std::string>{}) << "no exit call";
        }
        // When offForAFrame is false, no frame has run since the switch-off, yet a new pair of
        // enter calls is still expected, and no exit.
        c.set(*zombie, true);
        Frame();
        EXPECT_EQ(Told(), (std::vector<std::string>{"Core enter Zombie", "Zombie enter Core"}));
    }
}

TEST_F(TriggersTest, OnlyPairsWithATriggerAreToldAndEachPairOnce) {
    struct Case {
        bool firstIsTrigger;
        bool secondIsTrigger;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {false, false, {}},
        {true, false, {"A enter B", "B enter A"}},
        {false, true, {"A enter B", "B enter A"}},
        {true, true, {"A enter B", "B enter A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstIsTrigger) + std::to_string(c.secondIsTrigger));
        Collider* a = MakeZombie("A", {0, 0, 0});
        // Centres 0.5 apart with radii adding up to 1, so the two overlap from the first frame
        // without being moved.
        Collider* b = MakeZombie("B", {0.5f, 0, 0});
        a->isTrigger = c.firstIsTrigger;
        b->isTrigger = c.secondIsTrigger;
        Frame(3);
        EXPECT_EQ(Told(), c.told);
        // The next case puts its pair in the same place, so this one has to go first. Told() has
        // already been read, so an exit call caused by the destruction would surface in the next
        // case's list.
        engine::Object::DestroyImmediate(&a->gameObject());
        engine::Object::DestroyImmediate(&b->gameObject());
    }
}

TEST_F(TriggersTest, AFailingOrSwitchedOffReceiverDoesNotStopTheStep) {
    GameObject* core = GameObject::Create("Core");
    core->AddComponent<Thrower>();
    core->AddComponent<Recorder>();  // after the failing one
    // If this one were called as well, "Core enter First" would appear twice.
    core->AddComponent<Recorder>()->SetEnabled(false);
    core->AddComponent<engine::SphereCollider>()->isTrigger = true;
    MakeZombie("First", {0, 0, 0});
    // First and Second overlap each other too, but neither is made a trigger, so the expected list
    // has no call between them.
    MakeZombie("Second", {0.5f, 0, 0});
    Frame();
    EXPECT_EQ(Told(), (std::vector<std::string>{"Core enter First", "First enter Core", "Core enter Second",
                                                "Second enter Core"}));
    // One error for each zombie that touches the Core.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "OnTriggerEnter of 'Core' failed: boom"), 2);
}

TEST_F(TriggersTest, AReceiverMaySwitchOffOrDestroyTheOtherSide) {
    Collider* core = MakeCore();
    Collider* doomed = MakeZombie("Doomed", {0, 0, 0});
    Collider* stopped = MakeZombie("Stopped", {0.5f, 0, 0});
    // The pointers are compared by address and not followed, which matters for doomed once its
    // object is destroyed.
    core->GetComponent<Recorder>()->onEnter = [&](Collider& other) {
        if (&other == doomed) engine::Object::DestroyImmediate(&other.gameObject());
        if (&other == stopped) other.SetEnabled(false);
    };
    Frame();
    // The other side of each pair is gone or switched off before its turn, so it hears nothing.
    EXPECT_EQ(Told(), (std::vector<std::string>{"Core enter Doomed", "Core enter Stopped"}));
    // The callback is still in place and switches the zombie off again during this contact, so
    // once more only the Core is told.
    stopped->SetEnabled(true);
    Frame();
    EXPECT_EQ(Told(), (std::vector<std::string>{"Core enter Stopped"}));
}

TEST_F(TriggersTest, NoContactIsToldWhileTimeStands) {
    MakeCore();
    MakeZombie("Zombie", {0, 0, 0});
    engine->clock().SetTimeScale(0.0f);
    Frame(5);
    EXPECT_EQ(Told(), std::vector<std::string>{});
    engine->clock().SetTimeScale(1.0f);
    // The overlap has existed since before the clock stood still; the first frame with time
    // running reports it as a new contact.
    Frame();
    EXPECT_EQ(Told(), (std::vector<std::string>{"Core enter Zombie", "Zombie enter Core"}));
}

}  // namespace
