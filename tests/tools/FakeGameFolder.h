// What the level report's tests with the stand-in game share: a throwaway folder holding the
// stand-in's script, its log of starts and its meeting place, set in the environment its processes
// inherit.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace toolstest {

namespace fs = std::filesystem;

inline const std::string kFakeGame = FAKE_GAME_EXE;

class FakeGameFolder {
public:
    FakeGameFolder() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("core-defense-report-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(path_);
        fs::create_directories(path_ / "meeting");
        setenv("FAKE_GAME_SCRIPT", (path_ / "script.json").c_str(), 1);
        setenv("FAKE_GAME_LOG", (path_ / "starts.jsonl").c_str(), 1);
        setenv("FAKE_GAME_MEETING", (path_ / "meeting").c_str(), 1);
    }
    ~FakeGameFolder() {
        unsetenv("FAKE_GAME_SCRIPT");
        unsetenv("FAKE_GAME_LOG");
        unsetenv("FAKE_GAME_MEETING");
        std::error_code error;
        fs::remove_all(path_, error);
    }
    FakeGameFolder(const FakeGameFolder&) = delete;
    FakeGameFolder& operator=(const FakeGameFolder&) = delete;

    // What the stand-in does, per game key ("2/3/full/1": scene, level, player, seed) or "*".
    void Script(const nlohmann::json& script) const { std::ofstream(path_ / "script.json") << script.dump(); }

    // One entry per start of the stand-in: its arguments and whether its data folder was fresh.
    std::vector<nlohmann::json> Starts() const {
        std::vector<nlohmann::json> starts;
        std::ifstream in(path_ / "starts.jsonl");
        for (std::string line; std::getline(in, line);) starts.push_back(nlohmann::json::parse(line));
        return starts;
    }

private:
    fs::path path_;
};

// A summary line as the game prints it.
inline std::string SummaryLine(const char* result, int wave) {
    return "summary " +
           nlohmann::json{{"result", result}, {"wave", wave}, {"seconds", 100.0}, {"core_health", 80.0}, {"kills", 12}}
               .dump() +
           "\n";
}

}  // namespace toolstest
