// Starting and stopping the loopback stand-ins.
#include "tests/services/network/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <thread>

// Runs node programs as child processes of a test. A factory picks the port, builds the arguments
// and calls Launch, which spawns the program as leader of a new process group, sets a watch on
// that group and polls the port until it accepts. The port must therefore be set before Launch.
// From then on pid_ is both the group's id and the mark of ownership: Stop signals the group and
// zeroes it, and a move hands it over.
extern char** environ;

namespace testsupport {
namespace {

// Makes one connection attempt and closes it at once. On loopback a port without a listener
// refuses immediately, so this serves as a quick poll.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The environment with HOME pointed into the work folder, so the emulator's settings and caches
// stay out of the user's own.
std::vector<std::string> Environment(const std::filesystem::path& workDir) {
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        // Both are left out of the copy because they are added again below, and two entries of one
        // name would leave it to the reader which one wins. The lengths 5 and 16 include the
        // equals sign, so HOMEBREW_PREFIX, for example, is kept.
        if (std::strncmp(*e, "HOME=", 5) == 0 || std::strncmp(*e, "XDG_CONFIG_HOME=", 16) == 0) continue;
        variables.emplace_back(*e);
    }
    variables.push_back("HOME=" + workDir.string());
    variables.push_back("XDG_CONFIG_HOME=" + (workDir / "config").string());
    // The emulator asks the package registry for a newer version otherwise.
    variables.push_back("NO_UPDATE_NOTIFIER=1");
    return variables;
}

// Builds the null-terminated array that posix_spawnp takes. The pointers lead into the strings
// themselves, so texts must outlive the result and stay unchanged while it is in use.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

void LoopbackServer::StopWhenTestEnds(pid_t group) {
    const std::string test = std::to_string(::getpid());
    const std::string server = std::to_string(group);
    // Signal 0 only probes, and a minus sign addresses a whole group. The loop runs while both the
    // test and the group exist. If the test goes first, the group gets TERM and, 5 seconds later,
    // KILL; if the group goes first, the second probe fails and the shell just exits.
    std::string script = "while kill -0 " + test + " 2>/dev/null && kill -0 -" + server +
                         " 2>/dev/null; do sleep 1; done; kill -0 -" + server + " 2>/dev/null && { kill -TERM -" +
                         server + "; sleep 5; kill -KILL -" + server + "; } 2>/dev/null; exit 0";
    std::string shell = "/bin/sh";
    std::string flag = "-c";
    char* argv[] = {shell.data(), flag.data(), script.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The watch can outlive the test, so it must not hold the test's output open: whoever reads
    // that through a pipe would wait for the watch as well.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // In a group of its own the watch survives a signal sent to the test's group, and it is not a
    // member of the group it has to kill.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t watch = 0;
    if (posix_spawn(&watch, shell.c_str(), &actions, &attributes, argv, environ) == 0) {
        // Reaped off the test's thread whenever it ends.
        std::thread([watch] { ::waitpid(watch, nullptr, 0); }).detach();
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
}

std::filesystem::path LoopbackServer::PackagesDir() { return ONLINE_SERVERS_DIR; }

// Looks for the two entry scripts that Database and AuthEmulator run, not just for the folder, so
// a partial install counts as absent. The script of TokenEndpoint is not covered. why may be null
// and is written only when the answer is false.
bool LoopbackServer::Installed(std::string* why) {
    const auto bin = PackagesDir() / "node_modules";
    const bool there = std::filesystem::exists(bin / "firebase-server" / "bin" / "firebase-server.js") &&
                       std::filesystem::exists(bin / "firebase-tools" / "lib" / "bin" / "firebase.js");
    if (!there && why) {
        *why = "the loopback servers are not installed in " + PackagesDir().string() +
               " (run tools/online-servers/install.sh with the build folder)";
    }
    return there;
}

// Binding with the port left at 0 makes the kernel choose one, which getsockname then reads back.
// Closing the socket gives up the claim on the number.
int LoopbackServer::FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

std::optional<LoopbackServer> LoopbackServer::Database(const std::filesystem::path& workDir, int port,
                                                       const std::filesystem::path& data) {
    LoopbackServer server;
    server.port_ = port > 0 ? port : FreePort();
    const auto script = PackagesDir() / "node_modules" / "firebase-server" / "bin" / "firebase-server.js";
    std::vector<std::string> args = {"node", script.string(), "-e", "-a", "127.0.0.1", "-p", std::to_string(server.port_)};
    if (!data.empty()) {
        args.push_back("-f");
        args.push_back(data.string());
    }
    // A failed Launch leaves pid_ at 0, so destroying the local server on this return signals
    // nothing.
    if (!server.Launch(args, workDir, 30.0)) return std::nullopt;
    return server;
}

std::filesystem::path LoopbackServer::BrowserDir() { return FAKE_GOOGLE_DIR; }

std::optional<LoopbackServer> LoopbackServer::TokenEndpoint(const std::filesystem::path& workDir) {
    LoopbackServer server;
    server.port_ = FreePort();
    const auto script = BrowserDir() / "fake-google.js";
    if (!server.Launch({"node", script.string(), "serve", std::to_string(server.port_)}, workDir, 15.0)) {
        return std::nullopt;
    }
    return server;
}

std::optional<LoopbackServer> LoopbackServer::AuthEmulator(const std::filesystem::path& workDir,
                                                           const std::filesystem::path& keep) {
    LoopbackServer server;
    server.port_ = FreePort();
    // The hub and logging helpers get ports of their own too, so emulators running side by side do
    // not meet on shared defaults.
    const int hub = FreePort();
    const int logging = FreePort();
    std::filesystem::create_directories(workDir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Launch starts the program with workDir as its current folder.
    std::ofstream(workDir / "firebase.json")
        << R"({"emulators":{"auth":{"host":"127.0.0.1","port":)" << server.port_
        << R"(},"hub":{"host":"127.0.0.1","port":)" << hub << R"(},"logging":{"host":"127.0.0.1","port":)"
        << logging << R"(},"ui":{"enabled":false}}})";
    const auto script = PackagesDir() / "node_modules" / "firebase-tools" / "lib" / "bin" / "firebase.js";
    // A project of its own: the emulator tools find a running emulator by its project, and an
    // export would otherwise take another test's accounts. One that comes back with its accounts
    // keeps its project, which its refresh tokens name.
    static int started = 0;
    char project[32];
    if (keep.empty()) {
        // The process id separates test processes, the counter separates emulators within one: the
        // second in process 4242 is demo-cd-4242-2.
        std::snprintf(project, sizeof project, "demo-cd-%d-%d", static_cast<int>(::getpid()), ++started);
    } else {
        // The mask keeps 48 bits, which print as 12 hex digits, so the name has 20 characters.
        // Within a run of the program the same path gives the same project.
        std::snprintf(project, sizeof project, "demo-cd-%012llx",
                      static_cast<unsigned long long>(std::hash<std::string>{}(keep.string()) & 0xffffffffffffULL));
    }
    std::vector<std::string> args = {"node", script.string(), "emulators:start", "--only", "auth", "--project", project};
    if (!keep.empty()) {
        // On the first start the folder does not exist and there is nothing to import. The export
        // happens while the emulator shuts down, so it relies on Stop sending SIGTERM before
        // SIGKILL.
        if (std::filesystem::exists(keep)) args.insert(args.end(), {"--import", keep.string()});
        args.insert(args.end(), {"--export-on-exit", keep.string()});
    }
    if (!server.Launch(args, workDir, 90.0)) return std::nullopt;
    // It takes connections a moment before it answers them on a busy machine: wait for its
    // first answer, so a test's first request is not refused.
    httplib::Client client("127.0.0.1", server.port_);
    client.set_read_timeout(5, 0);
    // With requests refused at once this gives up after about 30 seconds (300 pauses of 100 ms); a
    // request that hangs adds up to 5 seconds. Giving up destroys server, which stops the
    // emulator.
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (const auto reply = client.Get("/"); reply && reply->status == 200) return server;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

bool LoopbackServer::Launch(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                            double waitSeconds) {
    std::filesystem::create_directories(workDir);
    std::vector<std::string> argTexts = args;
    std::vector<std::string> envTexts = Environment(workDir);
    auto argv = Pointers(argTexts);
    auto envp = Pointers(envTexts);
    const std::string log = (workDir / "server.log").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: standard output must already be the log when
    // it is duplicated. The log is also opened before the change of folder, so a relative workDir
    // is not applied twice.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 means a new group whose id is the child's own pid, which is why -pid_ in Stop also
    // reaches processes the node program starts.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const int failed = posix_spawnp(&pid_, "node", &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        pid_ = 0;
        return false;
    }
    // Set before the wait, so a test killed during a slow start is covered too.
    StopWhenTestEnds(pid_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Accepts(port_)) return true;
        int status = 0;
        // Besides noticing an early end, this reaps the child. Its pid may then be used again, so
        // pid_ has to be cleared or a later Stop could signal an unrelated group.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;  // it ended before it listened
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return false;
}

// Polls 20 times a second, so the default of 5.0 allows 100 polls before SIGKILL. With pid_ at 0
// (never started, moved from or already stopped) it returns at once, so repeated calls do no harm.
void LoopbackServer::Stop(double graceSeconds) {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    for (int i = 0; i < static_cast<int>(graceSeconds * 20.0); ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ::kill(-pid_, SIGKILL);  // whatever it started itself
            pid_ = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

LoopbackServer::LoopbackServer(LoopbackServer&& other) noexcept : pid_(other.pid_), port_(other.port_) {
    // Without this the destructor of the moved-from object would stop the server just handed over,
    // as when a factory returns its local one.
    other.pid_ = 0;
}

LoopbackServer& LoopbackServer::operator=(LoopbackServer&& other) noexcept {
    if (this != &other) {
        // The group held so far has to end before pid_ is overwritten, since nothing here could
        // reach it afterwards except its watch.
        Stop();
        pid_ = other.pid_;
        port_ = other.port_;
        other.pid_ = 0;
    }
    return *this;
}

LoopbackServer::~LoopbackServer() { Stop(); }

}  // namespace testsupport
