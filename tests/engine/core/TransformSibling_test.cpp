// Moving an object among its parent's children, which sets the order they are drawn in.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Creates children a, b, c and d, moves d to the case's index and reads the new order back as a
// string of names.
struct SiblingCase {
    const char* name;
    std::size_t index;
    std::string order;
};

class SiblingIndexTest : public testsupport::EngineTest, public ::testing::WithParamInterface<SiblingCase> {};

TEST_P(SiblingIndexTest, MovesTheLastChildToTheIndex) {
    GameObject* parent = GameObject::Create("Parent");
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name, &parent->transform());
    GameObject* moved = GameObject::Create("d", &parent->transform());
    // The index counts places in the finished order: 2 puts d third, giving abdc.
    moved->transform().SetSiblingIndex(GetParam().index);
    std::string order;
    for (engine::Transform* child : parent->transform().children()) order += child->name();
    EXPECT_EQ(order, GetParam().order);
    // Moving among siblings must not detach the child or change its parent.
    EXPECT_EQ(moved->transform().parent(), &parent->transform());
}

// Index 3 is where d already stands, so nothing moves. Index 99 lies past the end and is treated
// as the last place, not as an error.
INSTANTIATE_TEST_SUITE_P(Indices, SiblingIndexTest,
                         ::testing::Values(SiblingCase{"First", 0, "dabc"}, SiblingCase{"Middle", 2, "abdc"},
                                           SiblingCase{"Last", 3, "abcd"}, SiblingCase{"PastTheEnd", 99, "abcd"}),
                         [](const ::testing::TestParamInfo<SiblingCase>& info) { return std::string(info.param.name); });

}  // namespace
