// A stand-in for the game that the level report's tests start instead of it. It reads the
// report's arguments, notes each start in a log, and behaves as a script tells it for that game.
//
// Environment:
//   FAKE_GAME_SCRIPT  a JSON object: "<scene>/<level or ->/<player>/<seed>" (player "idle" also
//                     without --autoplay) or "*" for any other game -> what to do:
//                     {"stdout": text, "stderr": text, "exit": status, "signal": number,
//                      "sleep": seconds, "meet": games}
//                     "meet" waits until that many games have started at once (in FAKE_GAME_MEETING).
//   FAKE_GAME_LOG     a file that gets one JSON line per start: the arguments, and whether the data
//                     folder was there and empty.
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> ValuedArguments(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (const auto eq = a.find('='); eq != std::string::npos) values[a.substr(0, eq)] = a.substr(eq + 1);
        else if (a != "--headless" && i + 1 < arguments.size()) values[a] = arguments[++i];
    }
    return values;
}

std::string ScriptKey(std::map<std::string, std::string> values) {
    const std::string level = values.count("--level") ? values["--level"] : "-";
    const std::string player = values.count("--autoplay") ? values["--autoplay"] : "idle";
    return values["--scene"] + "/" + level + "/" + player + "/" + values["--seed"];
}

nlohmann::json ReadJsonFile(const char* path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

void LogStart(const std::vector<std::string>& arguments, const std::string& dataDir) {
    const char* log = std::getenv("FAKE_GAME_LOG");
    if (!log) return;
    const bool fresh = fs::is_directory(dataDir) && fs::is_empty(dataDir);
    std::ofstream(log, std::ios::app) << nlohmann::json{{"arguments", arguments}, {"fresh", fresh}}.dump() << "\n";
}

// Waits until `games` fake games have checked in; false after 30 s without them.
bool Meet(int games) {
    const char* meeting = std::getenv("FAKE_GAME_MEETING");
    if (!meeting) return false;
    std::ofstream(fs::path(meeting) / std::to_string(getpid())) << "here\n";
    for (int i = 0; i < 3000; ++i) {
        const auto arrived = std::distance(fs::directory_iterator(meeting), fs::directory_iterator{});
        if (arrived >= games) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::map<std::string, std::string> values = ValuedArguments(arguments);
    LogStart(arguments, values["--data-dir"]);
    // A game leaves its progress behind in its data folder.
    std::ofstream(fs::path(values["--data-dir"]) / "progress.db") << "levelReached\n";

    const char* scriptPath = std::getenv("FAKE_GAME_SCRIPT");
    const nlohmann::json script = scriptPath ? ReadJsonFile(scriptPath) : nlohmann::json();
    const std::string key = ScriptKey(values);
    const nlohmann::json act = script.contains(key) ? script[key] : script.value("*", nlohmann::json::object());

    std::cerr << act.value("stderr", "");
    std::cout << act.value("stdout", "") << std::flush;
    if (act.contains("meet") && !Meet(act["meet"].get<int>())) {
        std::cerr << "fake game: the others never came\n";
        return 3;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(act.value("sleep", 0.0)));
    if (act.contains("signal")) std::raise(act["signal"].get<int>());
    return act.value("exit", 0);
}
