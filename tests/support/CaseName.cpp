// Turning a table row's label into a case name.
#include "tests/support/CaseName.h"

#include <cctype>

namespace testsupport {
namespace {

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string CaseNameFromLabel(std::string_view label) {
    std::string name;
    bool separatorOwed = false;  // other characters were skipped since the last name character
    for (std::size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        const bool minusSign = c == '-' && i + 1 < label.size() && IsDigit(label[i + 1]);
        if (!IsNameCharacter(c) && !minusSign) {
            separatorOwed = true;
            continue;
        }
        if (separatorOwed && !name.empty() && name.back() != '_') name += '_';
        separatorOwed = false;
        if (minusSign) {
            if (!name.empty() && name.back() != '_') name += '_';
            name += "minus";
        } else {
            name += c;
        }
    }
    return name;
}

}  // namespace testsupport
