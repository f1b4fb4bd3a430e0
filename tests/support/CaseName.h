// Names for the cases of a table test. A case name may hold only letters, digits and underscores,
// and it should say which row of the table failed, in the test's own output and in ctest's list.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace testsupport {

// Makes a label a valid case name: every run of other characters becomes one underscore, none
// leads or trails, and a minus sign before a digit is spelled out so that "-3" and "3" stay apart.
// "--frames -3" -> "frames_minus3", "1.9" -> "1_9".
std::string CaseNameFromLabel(std::string_view label);

// Streams the parts one after the other into a label and names it: CaseName("TimeScale", 1.9f) is
// "TimeScale1_9".
template <typename... Parts>
std::string CaseName(const Parts&... parts) {
    std::ostringstream label;
    (label << ... << parts);
    return CaseNameFromLabel(label.str());
}

}  // namespace testsupport
