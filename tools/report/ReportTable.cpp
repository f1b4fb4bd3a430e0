// Writing the report's tables.
#include "tools/report/ReportTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace report {
namespace {

// The format must take exactly one double; text longer than 63 characters is cut.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A whole value without decimals, any other with one.
std::string Amount(double value) { return Format(value == std::floor(value) ? "%.0f" : "%.1f", value); }

// A cell's text never breaks the table: its pipes are escaped.
std::string Cell(const std::string& text) {
    std::string cell;
    for (char c : text) {
        // The text "a|b" becomes "a\|b", which markdown shows as a pipe inside the cell.
        if (c == '|') cell += '\\';
        cell += c;
    }
    return cell;
}

// Callers pass plain text, as the escaping happens here: the cells "a" and "b" give "| a | b |"
// and a line break.
std::string Row(const std::vector<std::string>& cells) {
    std::string row = "|";
    for (const std::string& cell : cells) row += " " + Cell(cell) + " |";
    return row + "\n";
}

// Both branches add six cells between the first three and the last two, so each row has the eleven
// columns of FullTable's heading. A column added there needs a cell in both branches.
std::vector<std::string> CellsOf(const RunOutcome& o) {
    const PlannedGame& s = o.planned;
    std::vector<std::string> cells{PlaceLabel(s.mode, s.number), PlayerName(s.player), std::to_string(s.seed)};
    if (o.failed()) {
        cells.insert(cells.end(), {"error: " + o.error, "-", "-", "-", "-", "-"});
    } else {
        // Wave 12 of 20 reads "12/20"; when the total is 0 it reads just "12".
        const std::string waves = std::to_string(o.wave) + (o.waves > 0 ? "/" + std::to_string(o.waves) : "");
        cells.insert(cells.end(), {o.result, waves, Amount(o.coreHealth), std::to_string(o.kills),
                                   Amount(o.moneySpent), Format("%.1f", o.gameSeconds)});
    }
    // The wall time is shown for failed games too, as it does not come from the summary.
    cells.push_back(Format("%.1f", o.wallSeconds));
    // How fast the game ran: 300 times real time or faster reads 0.0033 or less.
    cells.push_back(!o.failed() && o.gameSeconds > 0.0 ? Format("%.4f", o.wallSeconds / o.gameSeconds) : "-");
    return cells;
}

// ShortTable needs this order as well, because it finds its groups as neighbouring rows.
void SortForTable(std::vector<RunOutcome>& outcomes) {
    std::stable_sort(outcomes.begin(), outcomes.end(),
                     [](const RunOutcome& a, const RunOutcome& b) { return TableOrder(a.planned, b.planned); });
}

// The seed is left out on purpose: games that differ only in seed share one short row.
bool SameGroup(const PlannedGame& a, const PlannedGame& b) {
    return a.mode == b.mode && a.number == b.number && a.player == b.player;
}

// The short row of the games [first, last) of one level or map and player.
std::vector<std::string> GroupCells(std::vector<RunOutcome>::const_iterator first,
                                    std::vector<RunOutcome>::const_iterator last) {
    // The range must hold at least one game, whose level or map and player stand for the whole
    // group.
    const PlannedGame& s = first->planned;
    const auto played = last - first;
    const auto failed = std::count_if(first, last, [](const RunOutcome& o) { return o.failed(); });
    const auto wins = std::count_if(first, last, [](const RunOutcome& o) { return o.Won(); });
    // Failed games count as played: 3 wins and 1 failure in 5 games read "3/5 (1 error)". A
    // survival group with one failure reads "- (1 error)".
    std::string winCell = s.mode == GameMode::Campaign ? std::to_string(wins) + "/" + std::to_string(played) : "-";
    if (failed) winCell += " (" + std::to_string(failed) + (failed == 1 ? " error)" : " errors)");
    double waves = 0.0;
    for (auto o = first; o != last; ++o)
        if (!o->failed()) waves += o->wave;
    // Failed games are left out of the average: waves 10 and 15 beside one failure give 25 / 2,
    // "12.5". When all failed, the dash avoids a division by zero.
    const std::string average = failed == played ? "-" : Format("%.1f", waves / static_cast<double>(played - failed));
    return {PlaceLabel(s.mode, s.number), PlayerName(s.player), winCell, average};
}

}  // namespace

// The outcomes are taken by value, so sorting them leaves the caller's order alone.
std::string FullTable(std::vector<RunOutcome> outcomes) {
    SortForTable(outcomes);
    std::string table = Row({"level or map", "player", "seed", "result", "waves", "Core health", "kills", "money spent",
                             "game s", "wall s", "wall s per game s"});
    // A trailing colon aligns a column to the right; the number of columns must match the heading.
    table += "|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const RunOutcome& outcome : outcomes) table += Row(CellsOf(outcome));
    return table;
}

std::string ShortTable(std::vector<RunOutcome> outcomes) {
    SortForTable(outcomes);
    std::string table = Row({"level or map", "player", "wins", "average waves"});
    table += "|---|---|---:|---:|\n";
    for (auto first = outcomes.cbegin(); first != outcomes.cend();) {
        // The search starts at the group's own first game, which always matches itself, so each
        // group has at least one game and the loop moves forward.
        const auto last = std::find_if(first, outcomes.cend(),
                                       [&](const RunOutcome& o) { return !SameGroup(o.planned, first->planned); });
        table += Row(GroupCells(first, last));
        first = last;
    }
    return table;
}

}  // namespace report
