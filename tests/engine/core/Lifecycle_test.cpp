// Object and component lifecycle: creation, enable, scene start, disable, destroy, handles, finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Takes objects and components through creation, activation, frames and destruction, and checks
// which hooks run and in what order. The Probe hooks append "Hook name" to this shared list, SetUp
// empties it, and the tests compare it as a whole sequence. Frame() drives the engine forward:
// Start and deferred destroys wait for it, while Awake, OnEnable and OnDisable run inside the call
// that causes them. Tests that outlive their objects hold them through Ref, which turns false once
// the target is gone.
std::vector<std::string> events;

class Probe : public engine::Component {
public:
    // Stays -1 until Start runs, so a later 0 proves that Start ran and saw the default value.
    int valueSeenAtStart = -1;
    int value = 0;

protected:
    void Awake() override { events.push_back("Awake " + name()); }
    void OnEnable() override { events.push_back("OnEnable " + name()); }
    void Start() override {
        valueSeenAtStart = value;
        events.push_back("Start " + name());
    }
    void OnDisable() override { events.push_back("OnDisable " + name()); }
    void OnDestroy() override { events.push_back("OnDestroy " + name()); }
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is a global that outlives each fixture, so entries from an earlier test would
        // otherwise turn up in the next one's comparison.
        events.clear();
    }
};

// The root gets its Probe before the child is created, matching the root-first hook order the
// tests expect. Instances of this template are named "Probe(Clone)".
const engine::Template kProbeTemplate("Probe", [](GameObject& root) {
    root.AddComponent<Probe>();
    GameObject::Create("Child", &root.transform())->AddComponent<Probe>();
});

TEST_F(LifecycleTest, InstantiateAwakesAndEnablesAtOnceAndStartsBeforeTheFirstFrame) {
    GameObject* root = engine::Instantiate(kProbeTemplate, {1, 2, 3}, engine::kIdentityRotation);
    EXPECT_EQ(events, (std::vector<std::string>{"Awake Probe(Clone)", "OnEnable Probe(Clone)", "Awake Child",
                                                "OnEnable Child"}));
    // Fields written between Instantiate and the first frame are what Start sees.
    root->GetComponent<Probe>()->value = 42;
    EXPECT_EQ(root->transform().position(), engine::Vector3(1, 2, 3));
    Frame();
    EXPECT_EQ(root->GetComponent<Probe>()->valueSeenAtStart, 42);
    // Four events came from Instantiate, and the first frame adds one Start for each of the two
    // probes.
    EXPECT_EQ(events.size(), 6u);

    // Start runs once: not again after a disable and enable.
    root->SetActive(false);
    root->SetActive(true);
    Frame();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Start Probe(Clone)"), 1);
    // The child was never switched itself: its second OnEnable comes from the root being
    // reactivated.
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnEnable Child"), 2);
}

TEST_F(LifecycleTest, AnInactiveObjectAwakesWhenFirstActivated) {
    GameObject* object = GameObject::Create("Sleeper");
    // Must come before AddComponent. On an active object the Probe would awake as soon as it was
    // added.
    object->SetActive(false);
    Probe* probe = object->AddComponent<Probe>();
    Frame();
    EXPECT_TRUE(events.empty());
    object->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"Awake Sleeper", "OnEnable Sleeper"}));
    Frame();
    EXPECT_EQ(probe->valueSeenAtStart, 0);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheTreeAndHidesItFromFinds) {
    GameObject* root = engine::Instantiate(kProbeTemplate);
    root->SetTag("Holder");
    // Drops the four creation events so that the next comparison holds just the disable calls.
    events.clear();
    root->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"OnDisable Probe(Clone)", "OnDisable Child"}));
    // The child's own flag stays set while the inactive parent turns it off in the hierarchy. That
    // is why reactivating the root is enough to bring the child back.
    EXPECT_FALSE(root->transform().GetChild(0)->gameObject().activeInHierarchy());
    EXPECT_TRUE(root->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Holder"), nullptr);
    root->SetActive(true);
    EXPECT_NE(GameObject::Find("Child"), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndChildrenGoFirst) {
    GameObject* root = engine::Instantiate(kProbeTemplate);
    Ref<GameObject> rootRef(root);
    // Both handles are taken while the objects live. After the destroy, the raw root pointer may
    // no longer be used, but a Ref can still be asked.
    Ref<Probe> childProbe(root->transform().GetChild(0)->gameObject().GetComponent<Probe>());
    // Gets the Start calls out of the way before the list is cleared, so they don't mix with the
    // destroy events.
    Frame();
    events.clear();

    engine::Object::Destroy(root);
    EXPECT_TRUE(rootRef) << "a destroy waits for the end of the frame";
    Frame();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(rootRef, nullptr);
    // Going through a dead handle throws instead of reading the destroyed object.
    EXPECT_THROW((void)rootRef->name(), engine::NullReferenceError);
    // Two passes over the tree, each child first: all OnDisable calls, then all OnDestroy calls.
    // Plain deactivation goes the other way, parent first.
    EXPECT_EQ(events, (std::vector<std::string>{"OnDisable Child", "OnDisable Probe(Clone)", "OnDestroy Child",
                                                "OnDestroy Probe(Clone)"}));
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
    Ref<GameObject> object(GameObject::Create("Doomed"));
    engine::Object::Destroy(object.Get(), 1.0f);
    // Half speed separates the two clocks. 0.9 s of game time takes 1.8 unscaled seconds, so a
    // delay of 1 s counted in unscaled time would already have run out at the first check.
    engine->clock().SetTimeScale(0.5f);
    engine->RunFor(0.9);  // 0.9 s of game time
    EXPECT_TRUE(object);
    // Brings the game time to 1.1 s, past the delay of 1 s.
    engine->RunFor(0.2);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("Host");
    Ref<Probe> probe(object->AddComponent<Probe>());
    engine::Object::Destroy(probe.Get());
    Frame();
    EXPECT_FALSE(probe);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(GameObject::Find("Host"), object);
}

TEST_F(LifecycleTest, AStaleHandleNeverReadsAsTheObjectThatReusesItsSlot) {
    Ref<GameObject> first(GameObject::Create("First"));
    // Removes the object at once, without a frame, so that the next Create can take over its slot.
    engine::Object::DestroyImmediate(first.Get());
    GameObject* second = GameObject::Create("Second");
    EXPECT_FALSE(first);
    EXPECT_NE(first.Get(), second);
}

TEST_F(LifecycleTest, FindsSeeActiveObjectsInCreationOrder) {
    for (const char* name : {"a", "b", "c", "d"}) GameObject::Create(name)->SetTag("Node");
    // Takes b out of the middle, so the tag search has to skip it and still keep a, c, d in order.
    GameObject::Find("b")->SetActive(false);
    std::vector<std::string> names;
    for (GameObject* node : GameObject::FindGameObjectsWithTag("Node")) names.push_back(node->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(GameObject::FindWithTag("Node")->name(), "a");

    GameObject::Find("a")->AddComponent<Probe>();
    GameObject::Find("d")->AddComponent<Probe>();
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>()->name(), "a");
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 2u);
}

// Destroyed objects leave the object list at the end of the frame; the others keep creation order
// and their places stay right, whichever of them go first.
TEST_F(LifecycleTest, DestroysInAnyOrderKeepTheOthersInCreationOrder) {
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) GameObject::Create(name)->AddComponent<Probe>();
    auto names = [] {
        std::string found;
        for (Probe* probe : GameObject::FindObjectsOfType<Probe>()) found += probe->name();
        return found;
    };
    // Names are destroyed out of creation order within and across rounds. Round 0 removes f and
    // then c from abcdefgh, which must leave abdegh.
    const std::vector<std::vector<std::string>> rounds = {{"f", "c"}, {"g", "a"}, {"h"}, {"b", "e"}};
    const std::vector<std::string> left = {"abdegh", "bdeh", "bde", "d"};
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        // Destroy is deferred, so all objects of a round leave the list together in the Frame
        // below.
        for (const std::string& name : rounds[round]) engine::Object::Destroy(GameObject::Find(name));
        Frame();
        EXPECT_EQ(names(), left[round]) << "after round " << round;
    }
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPlacement) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(engine::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("Child");
    child->transform().SetPosition({10, 0, 5});
    // The local position is worked out anew: a world offset of (0, 0, 5) from the turned parent
    // becomes a local x of -5.
    child->transform().SetParent(&parent->transform());
    EXPECT_NEAR(engine::Distance(child->transform().position(), {10, 0, 5}), 0.0f, 1e-4f);
    // Rotated 90 degrees about Y, the parent's forward is world +X, so the child sits on its left.
    EXPECT_NEAR(child->transform().localPosition().x, -5.0f, 1e-4f);
    EXPECT_NEAR(engine::Distance(parent->transform().forward(), engine::vec3::right), 0.0f, 1e-5f);
    // A parent may not go under its own child.
    parent->transform().SetParent(&child->transform());
    // The refused call leaves the parent at the root instead of forming a cycle.
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "which is inside it"));
}

TEST_F(LifecycleTest, AnErrorInALifecycleHookIsLoggedAndTheObjectLives) {
    struct Faulty : engine::Component {
        void Awake() override { throw std::runtime_error("no wheels"); }
    };
    GameObject* object = GameObject::Create("Cart");
    // The object is active, so Awake throws inside this call. The error is caught and logged
    // before AddComponent returns, which is why the log is checked before any frame.
    object->AddComponent<Faulty>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Awake of 'Cart' failed: no wheels"));
    Frame();
    EXPECT_EQ(GameObject::Find("Cart"), object);
}

}  // namespace
