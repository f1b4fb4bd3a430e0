// The scene-singleton base: which placed component its look-up takes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/session/SingletonBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class Keeper final : public UpdateManagerLibrary::SingletonBehaviour<Keeper> {
public:
    bool DoNotDestroyOnLoad() const override { return false; }
};

// How a placed keeper is left before the first look-up.
enum class Placed { Enabled, Disabled, OnInactiveObject };

// One scene with two placed keepers, each in its own state, and the result expected from the
// look-up.
struct LookUpCase {
    const char* name;
    Placed first;
    Placed second;
    // Which placed keeper the look-up takes: 1, 2, or 0 for a newly made one.
    int taken;
};

void PrintTo(const LookUpCase& c, std::ostream* out) { *out << c.name; }

// The keeper is switched off only after it has been added, so it exists in the scene in each case.
// Disabled turns off the component and leaves its object active; OnInactiveObject does the
// reverse.
Keeper* Place(const std::string& name, Placed how) {
    GameObject* holder = GameObject::Create(name);
    Keeper* keeper = holder->AddComponent<Keeper>();
    if (how == Placed::Disabled) keeper->SetEnabled(false);
    if (how == Placed::OnInactiveObject) holder->SetActive(false);
    return keeper;
}

class SingletonLookUpTest : public testsupport::EngineTest, public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(SingletonLookUpTest, TakesOnlyAnEnabledComponentOnAnActiveObject) {
    const LookUpCase c = GetParam();
    Keeper* first = Place("First", c.first);
    Keeper* second = Place("Second", c.second);
    // Both keepers must be in place before this first look-up, because its result is kept for
    // later calls.
    Keeper* found = Keeper::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->isActiveAndEnabled());
    // A taken value of 0 maps to null, which selects the branch expecting a keeper that is neither
    // placed one. With Disabled and Enabled, taken is 2 and the second must be found.
    Keeper* expected = c.taken == 1 ? first : c.taken == 2 ? second : nullptr;
    if (expected) {
        EXPECT_EQ(found, expected);
    } else {
        EXPECT_NE(found, first);
        EXPECT_NE(found, second);
        EXPECT_EQ(found->gameObject().name(), "Keeper");
    }
    // In the cases with taken 0 this also shows that a second call does not make another keeper.
    EXPECT_EQ(Keeper::Instance(), found) << "the next look-up keeps it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingletonLookUpTest,
    ::testing::Values(LookUpCase{"TheFirstEnabledOne", Placed::Enabled, Placed::Enabled, 1},
                      LookUpCase{"AnEnabledOneAfterADisabledOne", Placed::Disabled, Placed::Enabled, 2},
                      LookUpCase{"AnEnabledOneAfterAnInactiveObject", Placed::OnInactiveObject, Placed::Enabled, 2},
                      LookUpCase{"ANewOneWhenAllAreDisabled", Placed::Disabled, Placed::Disabled, 0},
                      LookUpCase{"ANewOneWhenAllAreOnInactiveObjects", Placed::OnInactiveObject,
                                 Placed::OnInactiveObject, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
