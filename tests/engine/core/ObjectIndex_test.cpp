// Finds by name and tag through the engine's index: after renames, retags, deactivation,
// destruction, compaction and scene loads they return what a walk over every object in creation
// order returns.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using Objects = std::vector<GameObject*>;

// Compares the finds by name and tag with a plain walk over the active objects. A case in kCases
// creates, renames, retags, switches off or destroys objects, then returns the ones it expects,
// oldest first. The parameterized test first holds that expectation against the walk, then holds
// the finds against the walk, so a failure shows whether the case or the lookup is wrong. Separate
// tests cover a lookup made during destruction and the allocations of a lookup.
constexpr const char* kName = "Zombie";
constexpr const char* kTag = "Enemy";

// The default tag differs from kTag, so objects made without a tag stay out of the tag results. A
// null parent makes a root object.
GameObject* Make(std::string name, std::string tag = "Untagged", engine::Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->SetTag(std::move(tag));
    return object;
}

// Every active object, oldest first, as the finds must see them: a walk over every transform.
Objects ScanFor(const std::function<bool(const GameObject&)>& matches) {
    Objects found;
    // Name and tag are read from each object in turn, which makes the result independent of any
    // lookup by name or tag.
    for (engine::Transform* t : GameObject::FindObjectsOfType<engine::Transform>()) {
        if (matches(t->gameObject())) found.push_back(&t->gameObject());
    }
    return found;
}

// Objects by creation serial, so a failing case says which ones it got.
std::vector<std::uint64_t> Serials(const Objects& objects) {
    std::vector<std::uint64_t> serials;
    // A null entry becomes 0 instead of being dereferenced.
    for (const GameObject* object : objects) serials.push_back(object ? object->creationSerial() : 0);
    return serials;
}

// What the finds must return once a case has run: the active objects named kName and those
// tagged kTag, oldest first.
struct Expected {
    Objects named;
    Objects tagged;
};

// Needed ahead of the fixture because the two types refer to each other: FindCase::run takes the
// fixture, and the fixture takes FindCase as its parameter type.
class ObjectIndexTest;

struct FindCase {
    const char* name;
    // Gets the running fixture so that a case can advance frames or load scenes before it returns
    // its expectation.
    std::function<Expected(ObjectIndexTest&)> run;
};

// A failing case prints as its name.
void PrintTo(const FindCase& findCase, std::ostream* out) { *out << findCase.name; }

// Makes engine and Frame public, because the case lambdas are not members of the fixture and could
// not reach protected names.
class ObjectIndexTest : public testsupport::EngineTest, public ::testing::WithParamInterface<FindCase> {
public:
    using EngineTest::engine;
    using EngineTest::Frame;
};

const FindCase kCases[] = {
    {"SameNameManyTimesInCreationOrder",
     [](ObjectIndexTest&) {
         Objects zombies;
         for (int i = 0; i < 5; ++i) {
             zombies.push_back(Make(kName, kTag));
             // Puts an unrelated object between the matches, so they are not neighbours in
             // creation order.
             Make("Bystander");
         }
         return Expected{zombies, zombies};
     }},
    {"RenamedIntoAndOutOfTheName",
     [](ObjectIndexTest&) {
         GameObject* walker = Make("Walker");
         GameObject* first = Make(kName);
         GameObject* second = Make(kName);
         // The walker takes the name last but was created first, so it must be found ahead of
         // second. Order follows creation, not the time of the rename.
         walker->SetName(kName);
         first->SetName("Runner");
         return Expected{{walker, second}, {}};
     }},
    {"RenamedAwayAndBackKeepsItsPlace",
     [](ObjectIndexTest&) {
         GameObject* a = Make(kName);
         GameObject* b = Make(kName);
         a->SetName("Elsewhere");
         // Coming back to the name must restore the place before b rather than append a behind it.
         a->SetName(kName);
         GameObject* c = Make(kName);
         return Expected{{a, b, c}, {}};
     }},
    {"RetaggedIntoAndOutOfTheTag",
     [](ObjectIndexTest&) {
         GameObject* a = Make("A");
         GameObject* b = Make("B", kTag);
         GameObject* c = Make("C", kTag);
         // Tagged after c but created before it, so a must be listed first.
         a->SetTag(kTag);
         b->SetTag("Untagged");
         return Expected{{}, {a, c}};
     }},
    {"InactiveFirstMatchIsSkipped",
     [](ObjectIndexTest&) {
         GameObject* a = Make(kName, kTag);
         GameObject* b = Make(kName, kTag);
         a->SetActive(false);
         return Expected{{b}, {b}};
     }},
    {"InactiveParentHidesItsChild",
     [](ObjectIndexTest&) {
         GameObject* horde = Make("Horde");
         Make(kName, kTag, &horde->transform());
         GameObject* loose = Make(kName, kTag);
         // Only the parent is switched off. Its child is older than loose and still active in
         // itself, yet must be skipped.
         horde->SetActive(false);
         return Expected{{loose}, {loose}};
     }},
    {"ReactivatedObjectIsFoundFirstAgain",
     [](ObjectIndexTest& test) {
         GameObject* a = Make(kName, kTag);
         GameObject* b = Make(kName, kTag);
         a->SetActive(false);
         // Lets a whole frame pass while a is inactive, so its place at the front has to survive
         // that frame.
         test.Frame();
         a->SetActive(true);
         return Expected{{a, b}, {a, b}};
     }},
    {"OldestDestroyedThenCompacted",
     [](ObjectIndexTest& test) {
         GameObject* a = Make(kName, kTag);
         GameObject* b = Make(kName, kTag);
         GameObject* c = Make(kName, kTag);
         engine::Object::Destroy(a);
         // Carries out the deferred destroy; until then a would still be alive.
         test.Frame();
         return Expected{{b, c}, {b, c}};
     }},
    {"MostOfANameDestroyedThenRenamedAndMadeInto",
     [](ObjectIndexTest&) {
         GameObject* old = Make("Old");
         Objects zombies;
         for (int i = 0; i < 10; ++i) zombies.push_back(Make(kName, kTag));
         // Removes six of ten in mixed order and leaves 1, 4, 7 and 9.
         for (int i : {5, 0, 3, 8, 2, 6}) engine::Object::DestroyImmediate(zombies[static_cast<std::size_t>(i)]);
         // Created before all the zombies, so it moves to the front of the name order. Its tag is
         // unchanged, which is why the tagged list lacks it.
         old->SetName(kName);
         GameObject* fresh = Make(kName, kTag);
         return Expected{{old, zombies[1], zombies[4], zombies[7], zombies[9], fresh},
                         {zombies[1], zombies[4], zombies[7], zombies[9], fresh}};
     }},
    {"AllOfANameDestroyedThenMadeAgain",
     [](ObjectIndexTest&) {
         engine::Object::DestroyImmediate(Make(kName, kTag));
         // Leaves the name and tag with no object at all before one is made again.
         engine::Object::DestroyImmediate(Make(kName, kTag));
         GameObject* again = Make(kName, kTag);
         return Expected{{again}, {again}};
     }},
    {"AfterASceneLoad",
     [](ObjectIndexTest& test) {
         GameObject* built = nullptr;
         std::map<int, engine::SceneDefinition> list;
         // LoadSceneNow runs this lambda before it returns, so built is set by the time the
         // expectation reads it.
         list[1] = {"Next", [&built] { built = Make(kName, kTag); }};
         engine::SceneManager::SetBuildList(std::move(list));
         // Not kept across loads, so it must be gone from both results afterwards.
         Make(kName, kTag);
         GameObject* kept = Make(kName, kTag);
         engine::Object::DontDestroyOnLoad(kept);
         EXPECT_TRUE(test.engine->LoadSceneNow(1));
         // The kept object predates the one the new scene builds, so it stays first.
         return Expected{{kept, built}, {kept, built}};
     }},
};

TEST_P(ObjectIndexTest, FindsReturnWhatAWalkOverEveryObjectReturns) {
    const Expected expected = GetParam().run(*this);
    const Objects named = ScanFor([](const GameObject& o) { return o.name() == kName; });
    const Objects tagged = ScanFor([](const GameObject& o) { return o.tag() == kTag; });
    // Stops the test here on a mismatch, since the checks below treat the walk as the right
    // answer.
    ASSERT_EQ(Serials(named), Serials(expected.named)) << "the case expects what the walk sees";
    ASSERT_EQ(Serials(tagged), Serials(expected.tagged)) << "the case expects what the walk sees";

    EXPECT_EQ(GameObject::Find(kName), named.empty() ? nullptr : named.front());
    EXPECT_EQ(GameObject::FindWithTag(kTag), tagged.empty() ? nullptr : tagged.front());
    EXPECT_EQ(Serials(GameObject::FindGameObjectsWithTag(kTag)), Serials(tagged));
    // Switching off each found one in turn shows the rest of the name's order.
    for (GameObject* next : named) {
        EXPECT_EQ(GameObject::Find(kName), next);
        next->SetActive(false);
    }
    // With all matches switched off, or none to begin with, the name finds nothing.
    EXPECT_EQ(GameObject::Find(kName), nullptr);
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectIndexTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// Looks for zombies while it is being destroyed.
struct LastLook : engine::Component {
    // Points at a local of the test, because the component is gone when the result is read. Both
    // pointers must be set before the destroy: OnDestroy writes through them unchecked.
    GameObject** seen = nullptr;
    std::size_t* tagged = nullptr;
    void OnDestroy() override {
        *seen = GameObject::Find(kName);
        *tagged = GameObject::FindGameObjectsWithTag(kTag).size();
    }
};

class ObjectIndexLifecycleTest : public testsupport::EngineTest {};

TEST_F(ObjectIndexLifecycleTest, AnObjectBeingDestroyedIsNotFound) {
    GameObject* doomed = Make(kName, kTag);
    GameObject* other = Make(kName, kTag);
    // Starts as the wrong answer, so the test also fails if OnDestroy never runs.
    GameObject* seen = doomed;
    std::size_t tagged = 0;
    auto* look = doomed->AddComponent<LastLook>();
    look->seen = &seen;
    look->tagged = &tagged;
    engine::Object::Destroy(doomed);
    Frame();
    EXPECT_EQ(seen, other);
    // The object being destroyed no longer counts, which leaves the other one.
    EXPECT_EQ(tagged, 1u);
    EXPECT_EQ(GameObject::Find(kName), other);
}

TEST_F(ObjectIndexLifecycleTest, LookingUpByALongNameDoesNotAllocate) {
    // Longer than any short-string buffer, so a lookup that built a std::string would allocate.
    constexpr std::string_view kLong = "Zombie of the northern road, third lane";
    GameObject* object = Make(std::string(kLong), std::string(kLong));
    // Opened after the object and its strings exist. The results are stored and compared only once
    // the count is read, so neither set-up nor assertions add to it.
    const testsupport::AllocationScope scope;
    GameObject* byName = GameObject::Find(kLong);
    GameObject* byTag = GameObject::FindWithTag(kLong);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(byName, object);
    EXPECT_EQ(byTag, object);
}

}  // namespace
