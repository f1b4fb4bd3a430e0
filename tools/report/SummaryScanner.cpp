// The game's summary line in its standard output.
#include "tools/report/SummaryScanner.h"

#include <algorithm>

namespace report {
namespace {

constexpr std::string_view kPrefix = "summary ";

}  // namespace

void SummaryScanner::Feed(std::string_view output) {
    while (!output.empty()) {
        const std::size_t lineBreak = output.find('\n');
        const std::string_view piece = output.substr(0, lineBreak);
        if (partialIsCandidate_) {
            partial_.append(piece);
            // A line is a candidate until its first characters differ from the prefix.
            const std::size_t compared = std::min(partial_.size(), kPrefix.size());
            partialIsCandidate_ = std::string_view(partial_).substr(0, compared) == kPrefix.substr(0, compared);
            if (!partialIsCandidate_) partial_.clear();
        }
        if (lineBreak == std::string_view::npos) return;
        Finish();
        output.remove_prefix(lineBreak + 1);
    }
}

void SummaryScanner::Finish() {
    if (partialIsCandidate_) TakeLine(partial_);
    partial_.clear();
    partialIsCandidate_ = true;
}

void SummaryScanner::TakeLine(std::string_view line) {
    if (line.starts_with(kPrefix)) lastSummary_ = std::string(line.substr(kPrefix.size()));
}

}  // namespace report
