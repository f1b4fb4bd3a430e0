// Starting a game, reading its output and waiting for its end.
#include "tools/report/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>

#include "tools/report/SummaryScanner.h"

extern char** environ;

namespace report {
namespace {

using Clock = std::chrono::steady_clock;

// The last line that holds something, from the end of the file (a game's log can be long).
std::string LastLineOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 4096);
    in.seekg(size - tail);
    std::string text(static_cast<std::size_t>(tail), '\0');
    in.read(text.data(), tail);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.substr(text.find_last_of('\n') + 1);
}

// Starts the process with its output on `outputPipe`'s writing end; returns 0 or the error number.
int Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& errorFile,
          int outputWriteEnd, pid_t& pid) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputWriteEnd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

// Reads the output until it ends or the deadline passes; true when it ended in time.
bool ReadOutput(int outputReadEnd, Clock::time_point deadline, SummaryScanner& scanner) {
    char buffer[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched{outputReadEnd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR) return true;
        if (ready <= 0) continue;
        const ssize_t got = read(outputReadEnd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        scanner.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}

// Waits for the process to end (it may close its output before it exits); true when it did in time.
bool WaitForExit(pid_t pid, Clock::time_point deadline, int& waitStatus) {
    while (true) {
        const pid_t done = waitpid(pid, &waitStatus, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void RecordExit(int waitStatus, ChildEnd& end) {
    if (WIFEXITED(waitStatus)) end.status = WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) end.signal = WTERMSIG(waitStatus);
}

}  // namespace

ChildEnd RunChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& errorFile, double timeoutSeconds) {
    ChildEnd end;
    const Clock::time_point start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    // Both ends close on exec, so that a game started at the same time by another thread does not
    // hold this one's pipe open.
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        end.startError = std::strerror(errno);
        return end;
    }
    pid_t pid = 0;
    const int spawnError = Spawn(program, arguments, errorFile, output[1], pid);
    close(output[1]);
    if (spawnError != 0) {
        close(output[0]);
        end.startError = std::strerror(spawnError);
        return end;
    }
    SummaryScanner scanner;
    int waitStatus = 0;
    end.timedOut = !ReadOutput(output[0], deadline, scanner) || !WaitForExit(pid, deadline, waitStatus);
    close(output[0]);
    if (end.timedOut) {
        kill(pid, SIGKILL);
        waitpid(pid, &waitStatus, 0);
    } else {
        RecordExit(waitStatus, end);
    }
    scanner.Finish();
    end.summary = scanner.LastSummary();
    end.lastErrorLine = LastLineOf(errorFile);
    end.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return end;
}

}  // namespace report
