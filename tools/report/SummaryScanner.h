// Watches a game's standard output as it comes, in pieces of any size, and keeps the last line that
// starts with "summary " (without that word): the game prints its summary last, but a line printed
// before it may look alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace report {

class SummaryScanner {
public:
    void Feed(std::string_view output);
    // The output has ended: a last line without a line break counts too.
    void Finish();
    const std::optional<std::string>& LastSummary() const { return lastSummary_; }

private:
    void TakeLine(std::string_view line);

    // The line being read, kept only while it may still be a summary line (other lines can be
    // long, and nothing of them is needed).
    std::string partial_;
    bool partialIsCandidate_ = true;
    std::optional<std::string> lastSummary_;
};

}  // namespace report
