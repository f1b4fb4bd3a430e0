// Finding the game's summary line in its output, however the output arrives.
#include <gtest/gtest.h>

#include "tools/report/SummaryScanner.h"

namespace toolstest {
namespace {

// Feeds program output to a scanner and checks which summary it holds at the end, as the text
// after the word and its space, without the line break. The order is Feed as often as needed, then
// Finish, then LastSummary, which is empty when no line began with the word.
struct ScanCase {
    const char* name;
    std::string output;
    std::optional<std::string> summary;
};

class SummaryScannerTest : public ::testing::TestWithParam<ScanCase> {};

// Fed whole, and fed one character at a time, the output gives the same summary.
TEST_P(SummaryScannerTest, KeepsTheLastSummaryLine) {
    report::SummaryScanner whole;
    whole.Feed(GetParam().output);
    // Finish closes a last line that has no line break, which the case no_line_break_at_the_end
    // depends on.
    whole.Finish();
    EXPECT_EQ(whole.LastSummary(), GetParam().summary);

    report::SummaryScanner pieces;
    // Single characters put a break at every possible place, within the word as well as within its
    // JSON.
    for (char c : GetParam().output) pieces.Feed(std::string_view(&c, 1));
    pieces.Finish();
    EXPECT_EQ(pieces.LastSummary(), GetParam().summary);
}

// Only the start of a line counts, so the word further in doesn't match, nor does one without its
// space. The line of 10000 characters must not hide the summary after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryScannerTest,
    ::testing::Values(ScanCase{"only_line", "summary {\"wave\":3}\n", "{\"wave\":3}"},
                      ScanCase{"last_of_two", "summary {\"wave\":1}\nsummary {\"wave\":2}\n", "{\"wave\":2}"},
                      ScanCase{"after_other_lines", "loading\nsummary {}\nbye\n", "{}"},
                      ScanCase{"no_line_break_at_the_end", "x\nsummary {\"a\":1}", "{\"a\":1}"},
                      ScanCase{"word_inside_a_line", "the summary {\"wave\":9}\n", std::nullopt},
                      ScanCase{"word_without_its_space", "summary{\"wave\":9}\nsummaryX\n", std::nullopt},
                      ScanCase{"long_line_before", std::string(10000, 'x') + "\nsummary {}\n", "{}"},
                      ScanCase{"nothing", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toolstest
