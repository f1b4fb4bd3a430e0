// The balance rules the campaign and the survival maps are tuned to, checked on the games a report
// played. A rule none of whose games were played is skipped, not passed.
#pragma once

#include <string>
#include <vector>

#include "tools/report/RunOutcome.h"

namespace report {

enum class Verdict { Pass, Fail, Skip };

struct RuleVerdict {
    std::string rule;                 // "the idle player loses every campaign level"
    Verdict verdict = Verdict::Skip;
    int gamesLookedAt = 0;
    std::vector<std::string> breaks;  // one line per game (or seed) that breaks the rule
};

std::vector<RuleVerdict> CheckBalance(const std::vector<RunOutcome>& outcomes);

// "PASS <rule> (<n> games)" per rule, the breaking games indented under a failing one.
std::string VerdictText(const std::vector<RuleVerdict>& verdicts);
bool AnyFails(const std::vector<RuleVerdict>& verdicts);

}  // namespace report
