// The cloud record's number texts: whole numbers, fractions with a point or a comma, and the
// form written.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/online/RecordText.h"

namespace {

// Checks the number parsing and writing of cloud records as plain functions, with no scene or
// services. A text that is not entirely a number must give an empty result and not a partial value
// or zero, so a caller can tell a bad record from a stored 0. Integer and fraction texts have
// separate tables because their rules differ.
struct IntCase {
    const char* name;
    const char* text;
    std::optional<int> value;
};

class RecordIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RecordIntTest, Parses) { EXPECT_EQ(RecordText::ParseInt(GetParam().text), GetParam().value); }

// "1.0" is refused even though its value is whole. 2147483648 is one above the largest int and
// must not wrap. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an
// int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(Texts, RecordIntTest,
                         ::testing::Values(IntCase{"Plain", "42", 42}, IntCase{"Padded", " \t-7 ", -7},
                                           IntCase{"PlusSign", "+3", 3}, IntCase{"Empty", "", std::nullopt},
                                           IntCase{"Fraction", "1.0", std::nullopt},
                                           IntCase{"Grouped", "1,000", std::nullopt},
                                           IntCase{"TooLarge", "2147483648", std::nullopt},
                                           IntCase{"Smallest", "-2147483648", -2147483647 - 1},
                                           IntCase{"TwoSigns", "+-1", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FloatCase {
    const char* name;
    const char* text;
    std::optional<float> value;
};

class RecordFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RecordFloatTest, Parses) { EXPECT_EQ(RecordText::ParseFloat(GetParam().text), GetParam().value); }

// Either separator marks the fraction, so "2,25" is 2.25 and never 225, but a text with both is
// refused. The expected values are exact in binary, so plain equality works.
INSTANTIATE_TEST_SUITE_P(Texts, RecordFloatTest,
                         ::testing::Values(FloatCase{"Point", "2.25", 2.25f}, FloatCase{"Comma", "2,25", 2.25f},
                                           FloatCase{"Whole", " 7 ", 7.0f}, FloatCase{"Both", "1.000,5", std::nullopt},
                                           FloatCase{"NotANumber", "nan", std::nullopt},
                                           FloatCase{"Text", "abc", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// One third has no exact decimal form, so it reads back equal only if enough digits are written; a
// float can need nine.
TEST(RecordTextTest, WritesFractionsWithAPointThatReadBack) {
    EXPECT_EQ(RecordText::FormatFloat(12.5f), "12.5");
    EXPECT_EQ(RecordText::FormatFloat(0.0f), "0");
    const float odd = 1.0f / 3.0f;
    EXPECT_EQ(RecordText::ParseFloat(RecordText::FormatFloat(odd)), odd);
}

}  // namespace
