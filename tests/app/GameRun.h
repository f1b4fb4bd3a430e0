// One run of the game's executable for an end-to-end test: started without a shell, with the
// test's environment plus a few variables of its own, its output kept in files, its log watched
// while it runs (so a test can act at a given moment), and ended if it overruns its time.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

struct GameRunResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;  // -1 when it did not end by itself
    double wallSeconds = 0.0;
    std::string out;    // standard output (the summary line)
    std::string err;    // the log
    // The summary line's JSON, when there is one.
    std::optional<nlohmann::json> summary;
};

class GameRun {
public:
    // Called once, while the game runs, when its log first holds `text`.
    struct Watch {
        std::string text;
        std::function<void()> action;
    };

    GameRun(std::filesystem::path executable, std::filesystem::path workDir);

    // Variables set (or replaced) in the game's environment.
    void SetEnvironment(const std::string& name, const std::string& value);
    // Runs the game with `arguments` for at most `limitSeconds` of wall time.
    GameRunResult Run(const std::vector<std::string>& arguments, double limitSeconds,
                      std::vector<Watch> watches = {});

private:
    std::vector<std::string> Environment() const;

    std::filesystem::path executable_;
    std::filesystem::path workDir_;
    std::vector<std::pair<std::string, std::string>> variables_;
    int runs_ = 0;
};

}  // namespace testsupport
