// Checking the balance rules.
#include "tools/report/BalanceCheck.h"

#include <functional>
#include <map>

namespace report {
namespace {

// A seed has to reach this many defeats in levels 11 to 20: five of the ten keep the rule, four
// break it.
constexpr int kBasicMustLose = 5;
constexpr int kSurvivalRoundsToReach = 20;

// The new verdict holds only its name; the count is still 0 and the verdict still Skip. The rule
// functions fill in the count and the breaks, and Decide settles the verdict afterwards.
RuleVerdict Named(const std::string& rule) {
    RuleVerdict verdict;
    verdict.rule = rule;
    return verdict;
}

// The ending as it appears in a break line. A failed game has its error shown instead of a result
// and wave, with the detail in brackets only when there is one.
std::string HowItEnded(const RunOutcome& o) {
    if (o.failed()) return "error: " + o.error + (o.detail.empty() ? "" : " (" + o.detail + ")");
    return o.result + ", wave " + std::to_string(o.wave);
}

bool IsCampaign(const RunOutcome& o, Player player) {
    return o.planned.mode == GameMode::Campaign && o.planned.player == player;
}

bool IsSurvival(const RunOutcome& o, Player player) {
    return o.planned.mode == GameMode::Survival && o.planned.player == player;
}

// A rule every one of its games must keep on its own.
RuleVerdict EachGame(const std::string& rule, const std::vector<RunOutcome>& outcomes,
                     const std::function<bool(const RunOutcome&)>& applies,
                     const std::function<bool(const RunOutcome&)>& keeps) {
    // The two predicates have separate jobs: `applies` picks the games the rule is about, and
    // `keeps` is asked only about those. A game that is filtered out is not counted, so a rule
    // without a matching game ends as Skip, not Pass.
    RuleVerdict verdict = Named(rule);
    for (const RunOutcome& o : outcomes) {
        if (!applies(o)) continue;
        ++verdict.gamesLookedAt;
        if (!keeps(o)) verdict.breaks.push_back(RunLabel(o.planned) + ": " + HowItEnded(o));
    }
    return verdict;
}

// The basic player's defeats among levels 11 to 20, seed by seed, for the seeds that played them all.
RuleVerdict BasicLosesLateLevels(const std::vector<RunOutcome>& outcomes) {
    RuleVerdict verdict = Named("the basic player loses at least five of levels 11 to 20, per seed");
    // The inner map holds pointers into `outcomes`, which the caller keeps alive during the call.
    // Its key is the level, so its size counts distinct levels, and a second game with the same
    // seed and level replaces the first instead of counting twice.
    std::map<std::uint64_t, std::map<int, const RunOutcome*>> bySeed;
    for (const RunOutcome& o : outcomes)
        if (IsCampaign(o, Player::Basic) && o.planned.number >= 11 && o.planned.number <= 20) bySeed[o.planned.seed][o.planned.number] = &o;
    for (const auto& [seed, levels] : bySeed) {
        // A seed counts only when all ten levels are there, because five defeats cannot be fairly
        // asked of a partial set. With levels 11 to 15 alone, no game is looked at and the rule is
        // skipped.
        if (levels.size() < 10) continue;
        verdict.gamesLookedAt += static_cast<int>(levels.size());
        int defeats = 0;
        for (const auto& [level, o] : levels) defeats += o->Lost() ? 1 : 0;
        // One break line stands for the whole seed, not for a game, so the number of breaks can be
        // far below gamesLookedAt. Four defeats in ten games give one line, "seed 1: 4 defeats".
        if (defeats < kBasicMustLose)
            verdict.breaks.push_back("seed " + std::to_string(seed) + ": " + std::to_string(defeats) + " defeats");
    }
    return verdict;
}

// Map by map, seed by seed, the full player reaches fewer rounds than on the map before.
RuleVerdict SurvivalMapsGetHarder(const std::vector<RunOutcome>& outcomes) {
    RuleVerdict verdict =
        Named("the full player reaches fewer rounds on each survival map than on the one before, per seed");
    // The comparison below relies on the inner map being sorted by map number: stepping through it
    // visits the maps from the lowest number up.
    std::map<std::uint64_t, std::map<int, const RunOutcome*>> bySeed;
    for (const RunOutcome& o : outcomes)
        if (IsSurvival(o, Player::Full)) bySeed[o.planned.seed][o.planned.number] = &o;
    for (const auto& [seed, maps] : bySeed) {
        // A single map has no neighbour to be compared with, so such a seed adds nothing to the
        // count.
        if (maps.size() < 2) continue;
        verdict.gamesLookedAt += static_cast<int>(maps.size());
        // `after` runs one step ahead of `before`, so n maps give n - 1 pairs. Neighbours are the
        // maps that were played: with only maps 1 and 3, those two are compared directly.
        for (auto before = maps.begin(), after = std::next(before); after != maps.end(); ++before, ++after) {
            const RunOutcome& a = *before->second;
            const RunOutcome& b = *after->second;
            // The drop must be strict, and both games must have ended properly. Waves of 30, 22
            // and 22 pass the first pair and break the second, since equal is not fewer. A failed
            // game on map 2 breaks both pairs it belongs to.
            if (!a.failed() && !b.failed() && a.wave > b.wave) continue;
            verdict.breaks.push_back("seed " + std::to_string(seed) + ": map " + std::to_string(a.planned.number) + " " +
                                     HowItEnded(a) + ", map " + std::to_string(b.planned.number) + " " + HowItEnded(b));
        }
    }
    return verdict;
}

// Must run after the rule has looked at its games, since it reads the final count and breaks. The
// zero count is tested first; otherwise a rule without games would have no breaks and pass.
void Decide(RuleVerdict& verdict) {
    if (verdict.gamesLookedAt == 0) verdict.verdict = Verdict::Skip;
    else verdict.verdict = verdict.breaks.empty() ? Verdict::Pass : Verdict::Fail;
}

}  // namespace

std::vector<RuleVerdict> CheckBalance(const std::vector<RunOutcome>& outcomes) {
    const auto any = [](const RunOutcome&) { return true; };
    // The order of this list is the order in which VerdictText prints the rules. The rules are
    // independent, and one game can count in several: a full player's game on survival map 2 is
    // looked at by the first rule and by the last two.
    std::vector<RuleVerdict> verdicts{
        EachGame("every game ends with a summary", outcomes, any, [](const RunOutcome& o) { return !o.failed(); }),
        EachGame("the full player wins every campaign level, every seed", outcomes,
                 [](const RunOutcome& o) { return IsCampaign(o, Player::Full); },
                 [](const RunOutcome& o) { return o.Won(); }),
        EachGame("the idle player loses every campaign level", outcomes,
                 [](const RunOutcome& o) { return IsCampaign(o, Player::Idle); },
                 [](const RunOutcome& o) { return o.Lost(); }),
        EachGame("the basic player wins levels 1 to 3, every seed", outcomes,
                 [](const RunOutcome& o) { return IsCampaign(o, Player::Basic) && o.planned.number <= 3; },
                 [](const RunOutcome& o) { return o.Won(); }),
        BasicLosesLateLevels(outcomes),
        EachGame("the full player reaches round 20 on survival maps 2 and 3", outcomes,
                 [](const RunOutcome& o) { return IsSurvival(o, Player::Full) && o.planned.number >= 2; },
                 [](const RunOutcome& o) { return !o.failed() && o.wave >= kSurvivalRoundsToReach; }),
        SurvivalMapsGetHarder(outcomes),
    };
    // The loop takes references, as Decide writes the verdict into the element itself.
    for (RuleVerdict& verdict : verdicts) Decide(verdict);
    return verdicts;
}

// The number in brackets is the games looked at, not the games that broke the rule. Verdicts from
// CheckBalance have break lines only under FAIL, because Decide fails every looked-at rule that
// has a break.
std::string VerdictText(const std::vector<RuleVerdict>& verdicts) {
    std::string text;
    for (const RuleVerdict& v : verdicts) {
        const char* word = v.verdict == Verdict::Pass ? "PASS" : (v.verdict == Verdict::Fail ? "FAIL" : "SKIP");
        text += std::string(word) + " " + v.rule + " (" + std::to_string(v.gamesLookedAt) + " games)\n";
        for (const std::string& line : v.breaks) text += "  " + line + "\n";
    }
    return text;
}

// Skip does not count as a failure, so a report whose games touch few rules can still succeed. The
// tool's main turns true into exit status 1.
bool AnyFails(const std::vector<RuleVerdict>& verdicts) {
    for (const RuleVerdict& v : verdicts)
        if (v.verdict == Verdict::Fail) return true;
    return false;
}

}  // namespace report
