// The frame-event dispatcher: subscriptions, passes, the singleton and automatic registration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/session/UpdateManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using namespace UpdateManagerLibrary;

// Runs the dispatcher through whole engine frames and through direct calls on its static lists,
// then checks call counts, list sizes, log lines and the order of the letters in trace. The lists,
// the quitting flag and trace outlive a single test, so the fixture resets them before each one.
// Ticker subscribes by being enabled, Target is subscribed by hand, and UpdateOnly goes through
// automatic registration. A frame makes a pass only while a dispatcher exists: subscribing creates
// one on demand, whereas a plain Add on a list does not.
std::string trace;  // one letter per call, in call order

class Ticker : public engine::Component {
public:
    int updates = 0;
    void EventUpdate() {
        ++updates;
        trace += 'U';
    }
    void EventFixedUpdate() { trace += 'F'; }
    void EventLateUpdate() { trace += 'L'; }

protected:
    void OnEnable() override {
        UpdateManager::SubscribeToUpdate(MakeCallback<&Ticker::EventUpdate>(this));
        UpdateManager::SubscribeToFixedUpdate(MakeCallback<&Ticker::EventFixedUpdate>(this));
        UpdateManager::SubscribeToLateUpdate(MakeCallback<&Ticker::EventLateUpdate>(this));
    }
    // The callbacks are built afresh and still match those from OnEnable, because equality goes by
    // object and method, so no handle has to be stored. The three removals must mirror the three
    // subscriptions, or a list would keep a callback to a disabled ticker.
    void OnDisable() override {
        UpdateManager::UnsubscribeFromUpdate(MakeCallback<&Ticker::EventUpdate>(this));
        UpdateManager::UnsubscribeFromFixedUpdate(MakeCallback<&Ticker::EventFixedUpdate>(this));
        UpdateManager::UnsubscribeFromLateUpdate(MakeCallback<&Ticker::EventLateUpdate>(this));
    }
};

// A plain target for callbacks that are subscribed by hand.
struct Target {
    int calls = 0;
    void Hit() { ++calls; }
    void Other() {}
};

class UpdateManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Many tests subscribe objects on their own stack; without clearing, a later pass would
        // call into a target whose test has ended.
        UpdateManager::OnUpdateEvent.Clear();
        UpdateManager::OnFixedUpdateEvent.Clear();
        UpdateManager::OnLateUpdateEvent.Clear();
        // A test that quits leaves this flag set, and subscriptions in the tests after it would
        // then warn and add nothing.
        UpdateManager::isShuttingDown = false;
        trace.clear();
    }
    static std::size_t DispatcherCount() { return GameObject::FindObjectsOfType<UpdateManager>().size(); }
};

// Removal finds its entry by this equality, so a rebuilt callback has to match the stored one,
// while sharing just the object or just the method must not be enough.
TEST_F(UpdateManagerTest, CallbacksAreEqualByObjectAndMethod) {
    Target a, b;
    EXPECT_EQ(MakeCallback<&Target::Hit>(&a), MakeCallback<&Target::Hit>(&a));
    EXPECT_NE(MakeCallback<&Target::Hit>(&a), MakeCallback<&Target::Other>(&a));
    EXPECT_NE(MakeCallback<&Target::Hit>(&a), MakeCallback<&Target::Hit>(&b));
}

TEST_F(UpdateManagerTest, AnEmptyListMakesNoCallsAndNoError) {
    // Asking for the instance brings a dispatcher into being, so the frames below really do pass
    // over the empty lists.
    ASSERT_NE(UpdateManager::Instance(), nullptr);
    Frame(3);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
}

TEST_F(UpdateManagerTest, SubscribingTwiceRunsTwiceAndOneUnsubscriptionLeavesOne) {
    Target target;
    const EventCallback hit = MakeCallback<&Target::Hit>(&target);
    UpdateManager::SubscribeToUpdate(hit);
    UpdateManager::SubscribeToUpdate(hit);
    Frame();
    EXPECT_EQ(target.calls, 2);
    // Built anew rather than reusing hit, to show that removal goes by value. It takes off one of
    // the two equal entries, so the next frame adds one call: 2 + 1 = 3.
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&Target::Hit>(&target));
    Frame();
    EXPECT_EQ(target.calls, 3);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 1u);
}

TEST_F(UpdateManagerTest, UnsubscribingWhatWasNeverSubscribedChangesNothingAndMakesNoDispatcher) {
    Target subscribed, stranger;
    // Added straight to the list, because SubscribeToUpdate would create a dispatcher and spoil
    // the zero count checked at the end.
    UpdateManager::OnUpdateEvent.Add(MakeCallback<&Target::Hit>(&subscribed));
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&Target::Hit>(&stranger));
    // The late list is empty at this point, so removal is tried on an empty list as well as on one
    // that holds a different target.
    UpdateManager::UnsubscribeFromLateUpdate(MakeCallback<&Target::Hit>(&stranger));
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 1u);
    EXPECT_TRUE(UpdateManager::OnUpdateEvent.Contains(MakeCallback<&Target::Hit>(&subscribed)));
    EXPECT_EQ(DispatcherCount(), 0u);
}

TEST_F(UpdateManagerTest, TheFirstSubscriberCreatesOneDispatcherAndTheNextReusesIt) {
    EXPECT_EQ(DispatcherCount(), 0u);
    // Enabling happens within AddComponent, so the subscription and the dispatcher exist at once
    // and no frame is needed before counting.
    GameObject::Create("First")->AddComponent<Ticker>();
    GameObject::Create("Second")->AddComponent<Ticker>();
    EXPECT_EQ(DispatcherCount(), 1u);
    EXPECT_NE(GameObject::Find("UpdateManager"), nullptr);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 2u);
}

TEST_F(UpdateManagerTest, ADispatcherPlacedInTheSceneIsFoundNotDuplicated) {
    // The object has a name of its own choosing, so the dispatcher must be found by its component
    // and not by the name that a created one gets.
    UpdateManager* placed = GameObject::Create("Placed dispatcher")->AddComponent<UpdateManager>();
    GameObject::Create("Ticker")->AddComponent<Ticker>();
    EXPECT_EQ(UpdateManager::Instance(), placed);
    EXPECT_EQ(DispatcherCount(), 1u);
}

TEST_F(UpdateManagerTest, EachListRunsInItsPlaceInTheFrame) {
    GameObject::Create("Ticker")->AddComponent<Ticker>();
    engine->clock().SetTimeScale(1.2f);  // 1/30 s at 1.2 owes two fixed steps of 0.02 s
    Frame();
    // Both fixed steps come before the single update, and the late update closes the frame.
    EXPECT_EQ(trace, "FFUL");
}

TEST_F(UpdateManagerTest, AfterQuittingSubscriptionsWarnEachTimeAndAddNothing) {
    ASSERT_NE(UpdateManager::Instance(), nullptr);
    engine::Application::Quit();
    // The frame lets the quit request run its course before the flag is read.
    Frame();
    ASSERT_TRUE(UpdateManager::isShuttingDown);
    Target target;
    UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(&target));
    UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(&target));
    // There is no once-only guard on the warning: two refused attempts give exactly two lines.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Tried to access UpdateManager while the application is going to quit! This is not allowed."),
              2);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 0u);
}

TEST_F(UpdateManagerTest, UnsubscribingStillWorksWhileQuitting) {
    Target target;
    UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(&target));
    engine::Application::Quit();
    Frame();
    // Components that are disabled during shutdown still unsubscribe, so removal has to go through
    // although new subscriptions are turned away.
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&Target::Hit>(&target));
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 0u);
}

TEST_F(UpdateManagerTest, AFailingCallbackEndsThatListsPassOnly) {
    struct Thrower {
        void Fail() {
            trace += 'X';
            throw std::runtime_error("turret jammed");
        }
    } thrower;
    Target before, after, late;
    UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(&before));
    UpdateManager::SubscribeToUpdate(MakeCallback<&Thrower::Fail>(&thrower));
    // The order of subscription matters: this target stands behind the thrower and is cut off by
    // it, while the one in front is reached in each pass.
    UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(&after));
    UpdateManager::SubscribeToLateUpdate(MakeCallback<&Target::Hit>(&late));
    Frame(2);
    EXPECT_EQ(before.calls, 2) << "each pass starts again from the first callback";
    EXPECT_EQ(after.calls, 0);
    EXPECT_EQ(late.calls, 2) << "the other lists still run";
    // A failing callback stays subscribed and is logged once per pass, so two frames give two
    // errors.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "turret jammed"), 2);
}

TEST_F(UpdateManagerTest, APassCallsTheListAsItStoodWhenItBegan) {
    struct Editor {
        Target* added;
        Target* removed;
        void Edit() {
            UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(added));
            UpdateManager::UnsubscribeFromUpdate(MakeCallback<&Target::Hit>(removed));
        }
    };
    Target added, removed;
    Editor editor{&added, &removed};
    // The editor has to come first, so that the removed target is still waiting its turn when it
    // is taken off the list.
    UpdateManager::SubscribeToUpdate(MakeCallback<&Editor::Edit>(&editor));
    UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(&removed));
    Frame();
    EXPECT_EQ(added.calls, 0) << "added during a pass: first called in the next pass";
    EXPECT_EQ(removed.calls, 1) << "removed during a pass while behind the current callback: still called";
    // After the first pass the list holds the editor and the added target. Taking the editor off
    // leaves the added target alone, so the next frame calls it once and makes no further edits.
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&Editor::Edit>(&editor));
    Frame();
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(removed.calls, 1);
}

TEST_F(UpdateManagerTest, APassAllocatesNothing) {
    // The vector gets its full size at once, since the callbacks hold the addresses of its
    // elements and growing it would move them.
    std::vector<Target> targets(1000);
    for (Target& t : targets) UpdateManager::OnUpdateEvent.Add(MakeCallback<&Target::Hit>(&t));
    // This first pass lies outside the counted scope, so a one-time allocation would not count
    // against the ten below. It does count as a call: 1 + 10 = 11.
    UpdateManager::OnUpdateEvent.Invoke();  // warm
    testsupport::AllocationScope scope;
    for (int pass = 0; pass < 10; ++pass) UpdateManager::OnUpdateEvent.Invoke();
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(targets.front().calls, 11);
}

TEST_F(UpdateManagerTest, SubscribingAndUnsubscribingOverAndOverAllocatesNothingOnceSettled) {
    std::vector<Target> targets(200);
    for (Target& t : targets) UpdateManager::OnUpdateEvent.Add(MakeCallback<&Target::Hit>(&t));
    Target shot;
    // One round adds a target behind the 200 standing ones, runs a pass and takes it off again. It
    // is therefore called once per round, 5 + 100 = 105 times, and the list ends at 200.
    const auto churn = [&] {
        UpdateManager::OnUpdateEvent.Add(MakeCallback<&Target::Hit>(&shot));
        UpdateManager::OnUpdateEvent.Invoke();
        UpdateManager::OnUpdateEvent.RemoveLast(MakeCallback<&Target::Hit>(&shot));
    };
    // These rounds let the list's storage reach its lasting size, so the counted rounds can show
    // that it is reused.
    for (int i = 0; i < 5; ++i) churn();  // warm
    testsupport::AllocationScope scope;
    for (int i = 0; i < 100; ++i) churn();
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(shot.calls, 105);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 200u);
}

TEST_F(UpdateManagerTest, APassKeepsItsListWhileChangesDuringItReuseOldLists) {
    // Changes made by a callback refill replaced lists; the list the pass is reading is never one.
    struct Churner {
        Target* other;
        void Churn() {
            // Each round moves the other target to the end of the list. Ten rounds make twenty
            // changes within one pass, which gives the reuse of old lists many chances to disturb
            // the one being read.
            for (int i = 0; i < 10; ++i) {
                UpdateManager::UnsubscribeFromUpdate(MakeCallback<&Target::Hit>(other));
                UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(other));
            }
        }
    };
    Target first, last;
    Churner churner{&first};
    UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(&first));
    UpdateManager::SubscribeToUpdate(MakeCallback<&Churner::Churn>(&churner));
    UpdateManager::SubscribeToUpdate(MakeCallback<&Target::Hit>(&last));
    // The pass starts on first, churner, last. The churner leaves churner, last, first behind, yet
    // first is not called again, because its new entry is not in the list this pass reads.
    UpdateManager::OnUpdateEvent.Invoke();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(last.calls, 1) << "the pass went on over the list it began with";
    UpdateManager::OnUpdateEvent.Invoke();
    EXPECT_EQ(first.calls, 2) << "first now stands once, after the churner";
    EXPECT_EQ(last.calls, 2);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 3u);
}

TEST_F(UpdateManagerTest, TheDispatcherGoesWithItsSceneWhileTheListsCarryOn) {
    std::map<int, engine::SceneDefinition> list;
    list[1] = {"One", [] { GameObject::Create("Ticker")->AddComponent<Ticker>(); }};
    list[2] = {"Two", [] {}};
    engine::SceneManager::SetBuildList(std::move(list));
    ASSERT_TRUE(engine->LoadSceneNow(1));
    EXPECT_EQ(DispatcherCount(), 1u);
    Target carried;
    // This target belongs to no scene object, so nothing unsubscribes it when the scene goes.
    UpdateManager::OnUpdateEvent.Add(MakeCallback<&Target::Hit>(&carried));

    ASSERT_TRUE(engine->LoadSceneNow(2));
    EXPECT_EQ(DispatcherCount(), 0u);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 1u) << "the ticker left when it was disabled";
    Frame();
    EXPECT_EQ(carried.calls, 0) << "no dispatcher, no pass";
    // The new ticker's subscription creates a dispatcher for the second scene, and that one serves
    // the same static lists, so the carried target is called again without subscribing anew.
    GameObject::Create("Ticker")->AddComponent<Ticker>();
    EXPECT_EQ(DispatcherCount(), 1u);
    Frame();
    EXPECT_EQ(carried.calls, 1);
}

// Automatic registration through the optional base.
class UpdateOnly : public OverridableBehaviourOf<UpdateOnly> {
public:
    void UpdateMe() override { trace += 'U'; }
    void FixedUpdateMe() override { trace += 'F'; }
};

// It overrides nothing and does not pass itself to OverridableBehaviourOf, so it is registered by
// what UpdateOnly declares.
class InheritsUpdate : public UpdateOnly {};

TEST_F(UpdateManagerTest, AddItemToArraySubscribesOnlyOverriddenMethods) {
    // The overrides are known at compile time as flags joined with |. A missing late flag is what
    // keeps the late list empty below.
    static_assert(OverridableBehaviourOf<UpdateOnly>::DeclaredOverrides() ==
                  (OverridableBehaviour::kUpdateMe | OverridableBehaviour::kFixedUpdateMe));
    GameObject::Create("Direct")->AddComponent<UpdateOnly>();
    GameObject::Create("Inherited")->AddComponent<InheritsUpdate>();
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 2u);
    EXPECT_EQ(UpdateManager::OnFixedUpdateEvent.Count(), 2u);
    EXPECT_EQ(UpdateManager::OnLateUpdateEvent.Count(), 0u);
    // Deactivating one object takes its callbacks off both lists, and the inherited behaviour's
    // entries stay: 2 - 1 = 1 on each.
    GameObject::Find("Direct")->SetActive(false);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 1u);
    EXPECT_EQ(UpdateManager::OnFixedUpdateEvent.Count(), 1u);
}

TEST_F(UpdateManagerTest, RegistrationSwitchesAreHonoured) {
    GameObject* holder = GameObject::Create("Holder");
    // The holder is inactive while the behaviour is added, so the switch is in place before the
    // behaviour is first enabled.
    holder->SetActive(false);
    auto* behaviour = holder->AddComponent<UpdateOnly>();
    behaviour->removeOnDisable = false;
    holder->SetActive(true);
    holder->SetActive(false);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 1u) << "kept on the list after disabling";
    // With removal on disable switched off, the entry stays until it is taken off explicitly,
    // which also works on a disabled behaviour.
    UpdateManager::RemoveSpecificItem(behaviour);
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 0u);
}

TEST_F(UpdateManagerTest, NullBehavioursRaiseNullReferenceErrors) {
    // Both operations share one signature, so a single loop can check each against its own
    // message.
    struct Case {
        void (*operation)(OverridableBehaviour*);
        const char* message;
    };
    for (const Case& c : {Case{&UpdateManager::AddItem, "The behaviour you've tried to add is null!"},
                          Case{&UpdateManager::RemoveSpecificItem, "The behaviour you've tried to remove is null!"}}) {
        try {
            c.operation(nullptr);
            // This is reached only when the call returns normally. An exception of another type is
            // not caught here and fails the test through the framework.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::NullReferenceError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(UpdateManager::OnUpdateEvent.Count(), 0u);
}

}  // namespace
