// Number formats shown to the player.
#include <gtest/gtest.h>

#include "engine/core/TextFormat.h"

namespace {

using namespace engine::TextFormat;

// Compares numbers with their expected text. The general form keeps up to seven significant digits
// and changes to an exponent for very large or small values, as 12345678 does; negative zero loses
// its sign.
TEST(TextFormatTest, GeneralForm) {
    const std::pair<float, const char*> cases[] = {
        {300.0f, "300"}, {312.5f, "312.5"}, {0.0f, "0"}, {-0.0f, "0"}, {-12.25f, "-12.25"},
        {1.0f / 3.0f, "0.3333333"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(General(value), text) << value;
}

TEST(TextFormatTest, FixedFormWithTwoIntegerDigits) {
    const std::pair<double, const char*> cases[] = {
        {4.534, "04.53"}, {0.0, "00.00"}, {12.0, "12.00"}, {123.456, "123.46"}, {5.3, "05.30"},
    };
    // Two integer digits are a minimum and two decimals are exact: 5.3 becomes 05.30, while
    // 123.456 keeps all its integer digits and rounds to 123.46.
    for (const auto& [value, text] : cases) EXPECT_EQ(Fixed(value, 2, 2), text) << value;
}

}  // namespace
