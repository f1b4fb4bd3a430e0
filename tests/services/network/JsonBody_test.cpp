// Server answers read defensively: bad or hostile bodies fail with a reason.
#include "services/network/JsonBody.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace services::network {
namespace {

// Feeds fixed response bodies to JsonBody::Parse and checks that a value comes back exactly when
// the body is readable, and that the reason is filled exactly when it is not. The nesting rows pin
// the limit from both sides: 64 open brackets are read, 65 are refused.
struct BodyCase {
    const char* name;
    std::string body;
    bool readable;
};

class ServerAnswer : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ServerAnswer, IsReadOrRefused) {
    std::string error;
    const auto value = JsonBody::Parse(GetParam().body, &error);
    EXPECT_EQ(value.has_value(), GetParam().readable) << error;
    EXPECT_EQ(error.empty(), GetParam().readable);
}

// The 200 brackets inside a string are more than the limit of 64 and must still be read, so depth
// has to count structure and not raw characters.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ServerAnswer,
    ::testing::Values(BodyCase{"object", R"({"Users":{"u1":{"PlayerLevel":"3"}}})", true},
                      BodyCase{"null_for_absent_node", "null", true},
                      BodyCase{"brackets_inside_strings", R"({"a":")" + std::string(200, '[') + R"("})", true},
                      BodyCase{"nested_to_the_limit", std::string(64, '[') + std::string(64, ']'), true},
                      BodyCase{"nested_past_the_limit", std::string(65, '[') + std::string(65, ']'), false},
                      BodyCase{"million_open_brackets", std::string(1000000, '['), false},
                      BodyCase{"truncated", R"({"a":)", false}, BodyCase{"html_error_page", "<html>502</html>", false},
                      BodyCase{"empty", "", false}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

}  // namespace
}  // namespace services::network
