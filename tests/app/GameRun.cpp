// Starting the game, watching its log and collecting its output.
#include "tests/app/GameRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/services/network/LoopbackServer.h"

// Spawns the executable directly with posix_spawn, polls it until it exits or overruns its limit,
// and gathers what it wrote. SetEnvironment collects overrides that Environment lays over the
// inherited variables at the start of Run, so they must be set before the run they are meant for,
// and they carry over to later ones. Both output streams go to files instead of pipes, so the
// child cannot block on a full pipe and the log can be reread from its start at each poll. After
// the exit the same files fill the result.
extern char** environ;

namespace testsupport {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last marker wins. Text without a marker, or with broken JSON after it, gives nullopt instead
// of an exception.
std::optional<nlohmann::json> SummaryOf(const std::string& out) {
    const auto at = out.rfind("summary {");
    if (at == std::string::npos) return std::nullopt;
    const auto end = out.find('\n', at);
    // The marker is 9 characters long, so skipping 8 keeps its brace. With the marker at 0 and the
    // newline at 20, the 12 characters from 8 to 19 are parsed.
    auto parsed = nlohmann::json::parse(out.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8),
                                        nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// The pointers reach into the strings of `texts`, which must outlive the result and stay
// unchanged; the closing null ends argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

GameRun::GameRun(std::filesystem::path executable, std::filesystem::path workDir)
    : executable_(std::move(executable)), workDir_(std::move(workDir)) {}

void GameRun::SetEnvironment(const std::string& name, const std::string& value) {
    for (auto& [key, held] : variables_) {
        if (key == name) {
            held = value;
            return;
        }
    }
    variables_.emplace_back(name, value);
}

std::vector<std::string> GameRun::Environment() const {
    std::vector<std::string> texts;
    for (char** e = environ; *e != nullptr; ++e) {
        bool replaced = false;
        for (const auto& [key, value] : variables_) {
            // The equals sign keeps an override of PATH from also dropping PATHEXT.
            const std::string prefix = key + "=";
            if (std::strncmp(*e, prefix.c_str(), prefix.size()) == 0) replaced = true;
        }
        if (!replaced) texts.emplace_back(*e);
    }
    for (const auto& [key, value] : variables_) texts.push_back(key + "=" + value);
    return texts;
}

GameRunResult GameRun::Run(const std::vector<std::string>& arguments, double limitSeconds, std::vector<Watch> watches) {
    std::filesystem::create_directories(workDir_);
    // Counted per object: later runs keep the earlier files, but a second GameRun on the same
    // folder starts again at run-1 and overwrites them.
    const std::string tag = "run-" + std::to_string(++runs_);
    const auto outFile = workDir_ / (tag + ".out");
    const auto errFile = workDir_ / (tag + ".err");
    std::vector<std::string> argTexts = {executable_.string()};
    argTexts.insert(argTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envTexts = Environment();
    auto argv = Pointers(argTexts);
    auto envp = Pointers(envTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A group of its own, ended with the test should the test die first.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, executable_.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    GameRunResult result;
    // posix_spawn returns an error number, not -1; the result then keeps its defaults.
    if (failed != 0) return result;
    result.started = true;
    LoopbackServer::StopWhenTestEnds(pid);

    const auto began = std::chrono::steady_clock::now();
    const auto deadline = began + std::chrono::duration<double>(limitSeconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        // Actions run on this thread, so a slow one also delays the deadline check. Text first
        // logged after the last poll fires nothing.
        if (!watches.empty()) {
            const std::string log = ReadFile(errFile);
            for (auto& watch : watches) {
                if (!watch.action || log.find(watch.text) == std::string::npos) continue;
                // Moved out and then cleared, because a moved-from std::function is left
                // unspecified and the null is what marks this watch as done.
                auto action = std::move(watch.action);
                watch.action = nullptr;
                action();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A run killed at its limit or ended by a signal keeps the -1.
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    result.summary = SummaryOf(result.out);
    return result;
}

}  // namespace testsupport
