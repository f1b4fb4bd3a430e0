// Parsing of the level report's command line: every option is checked, and a wrong one is named.
#include "tools/report/ReportOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace report {
namespace {

// Succeeds only if the whole text is a number that fits the type: "12x" fails because parsing
// stops before the end, and a value too large for Number fails through `ec`. After a failure `out`
// may still have changed ("12x" leaves 12 in it), so callers must not use it.
template <class Number>
bool ParseWhole(const std::string& text, Number& out) {
    // Without this test from_chars would accept "-5" for a signed type. Refusing signs here gives
    // int and the unsigned seeds the same rule.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan", which the finite test turns away, and the last test
    // refuses 0 and negative times. Exponents are allowed, so "1e3" is 1000 seconds.
    return ec == std::errc() && ptr == end && std::isfinite(out) && out > 0.0;
}

// Empty items are kept, so n commas give n + 1 items: "1,,3" becomes "1", "" and "3", and an empty
// text becomes one empty item. The list parsers refuse an empty item, which is how stray commas
// and empty lists are caught.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // After the last comma `comma` is npos, and the length is then at least as long as what
        // remains; substr cuts it off at the end of the text.
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// "1-20", "1,3,5-7": whole numbers from 1 to `highest`, each once, in rising order.
bool ParseNumberList(const std::string& text, int highest, std::vector<int>& out) {
    // The set sorts and drops repeats, so "5-7,6,1" yields 1, 5, 6, 7 and overlapping ranges do
    // not plan a game twice.
    std::set<int> numbers;
    for (const std::string& item : SplitAtCommas(text)) {
        // Only the first dash splits the item. "1-2-3" leaves "2-3" as the upper end and "-3"
        // leaves an empty lower end, and ParseWhole refuses both.
        const std::size_t dash = item.find('-');
        int first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!ParseWhole(item, first)) return false;
            last = first;
        } else if (!ParseWhole(item.substr(0, dash), first) || !ParseWhole(item.substr(dash + 1), last)) {
            return false;
        }
        // Checked before the range is expanded, so the loop below runs at most `highest` times
        // even for "1-2000000000". A backward range such as "7-5" is refused, not swapped.
        if (first < 1 || last > highest || first > last) return false;
        for (int n = first; n <= last; ++n) numbers.insert(n);
    }
    // Written only once every item is valid, so a refused list leaves the earlier contents in
    // place.
    out.assign(numbers.begin(), numbers.end());
    return true;
}

// Unlike levels and maps, seeds take no ranges: "1-3" is refused because ParseWhole stops at the
// dash. Zero is a valid seed, and the only upper limit is what 64 bits hold.
bool ParseSeedList(const std::string& text, std::vector<std::uint64_t>& out) {
    std::set<std::uint64_t> seeds;
    for (const std::string& item : SplitAtCommas(text)) {
        std::uint64_t seed = 0;
        if (!ParseWhole(item, seed)) return false;
        seeds.insert(seed);
    }
    out.assign(seeds.begin(), seeds.end());
    return true;
}

bool ParsePlayerList(const std::string& text, std::vector<Player>& out) {
    // The match is exact, including case, so "Full" or " idle" is refused.
    const std::map<std::string, Player> names{{"full", Player::Full}, {"basic", Player::Basic}, {"idle", Player::Idle}};
    std::set<Player> players;
    for (const std::string& item : SplitAtCommas(text)) {
        const auto name = names.find(item);
        if (name == names.end()) return false;
        players.insert(name->second);
    }
    // The set follows the enum's order and not the order typed: "idle,full" gives full, then idle.
    out.assign(players.begin(), players.end());
    return true;
}

std::vector<int> OneTo(int highest) {
    std::vector<int> numbers;
    for (int n = 1; n <= highest; ++n) numbers.push_back(n);
    return numbers;
}

using OptionParser = std::function<std::string(const std::string&)>;

// Each valued option checks its text and says what it needs.
std::map<std::string, OptionParser> ValuedOptions(ReportOptions& o, bool& levelsGiven, bool& mapsGiven) {
    // Shared by -j and --jobs, so both spellings write the same field and the later one on the
    // command line wins.
    const OptionParser jobs = [&](const std::string& v) {
        return ParseWhole(v, o.jobs) && o.jobs >= 1 ? "" : "needs a whole number of 1 or more";
    };
    // A parser returns an empty string when it accepts the text; otherwise it returns the words
    // that ParseReportOptions puts after the option's name, which is why they start with "needs".
    // The lambdas write through references to the caller's options and flags, so the table must
    // not outlive those.
    return {
        {"--game",
         [&](const std::string& v) {
             if (v.empty()) return "needs the game's executable";
             o.game = v;
             return "";
         }},
        {"-j", jobs},
        {"--jobs", jobs},
        {"--levels",
         [&](const std::string& v) {
             // The flag records that the option was named, whatever its list holds, and stops
             // ParseReportOptions from filling in every level and map.
             levelsGiven = true;
             return ParseNumberList(v, kCampaignLevels, o.levels) ? "" : "needs levels from 1 to 20, like 1-20 or 1,3,5-7";
         }},
        {"--maps",
         [&](const std::string& v) {
             mapsGiven = true;
             return ParseNumberList(v, kSurvivalMaps, o.maps) ? "" : "needs survival maps from 1 to 3, like 1-3 or 2,3";
         }},
        {"--players",
         [&](const std::string& v) {
             return ParsePlayerList(v, o.players) ? "" : "needs players among full, basic and idle, like full,idle";
         }},
        {"--seeds",
         [&](const std::string& v) {
             return ParseSeedList(v, o.seeds) ? "" : "needs whole numbers of 0 or more, like 1,2,3";
         }},
        {"--seconds",
         [&](const std::string& v) {
             return ParseSeconds(v, o.caps.campaignSeconds) ? "" : "needs a number of game seconds above 0";
         }},
        {"--survival-seconds",
         [&](const std::string& v) {
             return ParseSeconds(v, o.caps.survivalSeconds) ? "" : "needs a number of game seconds above 0";
         }},
        {"--timeout",
         [&](const std::string& v) {
             return ParseSeconds(v, o.timeoutSeconds) ? "" : "needs a number of wall seconds above 0";
         }},
    };
}

}  // namespace

// The defaults, limits and rules in this text are written by hand. A change to RunCaps, to the
// option table or to the rules in CheckBalance has to be repeated here.
std::string ReportUsage() {
    return "usage: level-report [options]\n"
           "Plays campaign levels and survival maps headless, each game with a data folder of its own, and\n"
           "prints one markdown table row per game.\n"
           "  --help                 show this help and exit\n"
           "  --game PATH            the game executable (default: core-defense in the folder above this tool's)\n"
           "  -j N, --jobs N         games played at once (default: one per core it may use)\n"
           "  --levels LIST          campaign levels, like 1-20 or 1,3,5-7\n"
           "  --maps LIST            survival maps, like 1-3\n"
           "                         (without --levels and --maps: every level and every map; with one of\n"
           "                         them: only what it names)\n"
           "  --players LIST         among full, basic and idle (default: all three): full plays every turret,\n"
           "                         basic machine guns only, idle starts the waves and builds nothing\n"
           "  --seeds LIST           seeds of the games (default: 1)\n"
           "  --seconds T            game seconds after which a campaign game stops as \"running\" (default 3600)\n"
           "  --survival-seconds T   game seconds after which a survival game stops as \"running\" (default 7200,\n"
           "                         about twice as long as the full player holds out on survival map 1);\n"
           "                         its rounds are then those reached by that time\n"
           "  --timeout T            wall seconds after which a game is stopped and counted as an error\n"
           "                         (default 600)\n"
           "  --markdown-summary     print a short table too: per level or map and player, the wins and the\n"
           "                         average waves or rounds\n"
           "  --check                check the balance rules on the games played, print each with PASS, FAIL\n"
           "                         or SKIP (none of its games were played) and the games that break it,\n"
           "                         and exit with 1 if one fails:\n"
           "                           every game ends with a summary;\n"
           "                           the full player wins every campaign level, every seed;\n"
           "                           the idle player loses every campaign level;\n"
           "                           the basic player wins levels 1 to 3, every seed;\n"
           "                           the basic player loses at least five of levels 11 to 20, per seed\n"
           "                           (checked for the seeds that played all ten);\n"
           "                           the full player reaches round 20 on survival maps 2 and 3;\n"
           "                           the full player reaches fewer rounds on each survival map than on\n"
           "                           the one before, compared seed by seed\n"
           "Exit status: 0 done (and every rule holds), 1 a rule fails, 2 a wrong option.\n";
}

// Reads the arguments from left to right and returns at the first wrong one, with `error` set and
// the options only partly filled, so callers must look at `error` first. A repeated option
// replaces its earlier value. --help does not end the parsing, so a wrong option after it is still
// reported.
ReportParse ParseReportOptions(const std::vector<std::string>& arguments) {
    ReportParse result;
    ReportOptions& o = result.options;
    bool levelsGiven = false, mapsGiven = false;
    // Switches are set through pointers into `result`, so a new one needs only a bool field and an
    // entry here.
    const std::map<std::string, bool*> switches{
        {"--help", &o.help}, {"-h", &o.help}, {"--check", &o.check}, {"--markdown-summary", &o.markdownSummary}};
    const std::map<std::string, OptionParser> valued = ValuedOptions(o, levelsGiven, mapsGiven);

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Splits at the first '=' only, so "--game=/a=b" gives the value "/a=b". Short options are
        // not split: "-j=4" stays whole and is reported as unknown, while "-j 4" works.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (auto s = switches.find(name); s != switches.end()) {
            // Even "--check=" is refused, since an empty value after the '=' is still a value.
            if (value) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            *s->second = true;
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            result.error = "unknown option '" + arguments[i] + "' (see --help)";
            return result;
        }
        // "--game=" does not come here: its value is empty but present, and the option's own
        // parser judges it.
        if (!value) {
            if (i + 1 >= arguments.size()) {
                result.error = "option " + name + " needs a value";
                return result;
            }
            // Takes the next argument whatever it looks like and moves `i` past it. In "--levels
            // --check" the word "--check" becomes the list and is refused, not read as a switch.
            value = arguments[++i];
        }
        if (const std::string problem = v->second(*value); !problem.empty()) {
            // For "--levels 0" the pieces join to "option --levels needs levels from 1 to 20, like
            // 1-20 or 1,3,5-7, got '0'".
            result.error = "option " + name + " " + problem + ", got '" + *value + "'";
            return result;
        }
    }
    // Has to wait until all arguments are read, as either option may come last. Naming one of them
    // keeps the other from being filled in, so "--maps 2" does not bring in all the campaign
    // levels.
    if (!levelsGiven && !mapsGiven) {
        o.levels = OneTo(kCampaignLevels);
        o.maps = OneTo(kSurvivalMaps);
    }
    return result;
}

// Plans one game for each combination of place, player and seed: levels 1-3 with two players and
// three seeds make 3 * 2 * 3 = 18 campaign games. An empty list of levels or maps adds none.
std::vector<PlannedGame> PlanRuns(const ReportOptions& options) {
    std::vector<PlannedGame> runs;
    const auto add = [&](GameMode mode, const std::vector<int>& numbers) {
        for (int number : numbers)
            for (Player player : options.players)
                for (std::uint64_t seed : options.seeds) runs.push_back(PlannedGame{mode, number, player, seed});
    };
    // With campaign first and the lists sorted as the parsers leave them, the games come out in
    // the order that TableOrder defines.
    add(GameMode::Campaign, options.levels);
    add(GameMode::Survival, options.maps);
    return runs;
}

}  // namespace report
