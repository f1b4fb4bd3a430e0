// A stand-in for a hosted service during a network test: a node program from the loopback servers
// installed into the build folder, started on a free port of 127.0.0.1 in a process group of its
// own, waited for until it accepts connections, and stopped when the test is done.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class LoopbackServer {
public:
    // The folder the npm packages are installed into, and whether they are there (when not,
    // *why says how to install them).
    static std::filesystem::path PackagesDir();
    static bool Installed(std::string* why);
    // A port of 127.0.0.1 that was free a moment ago.
    static int FreePort();

    // The database stand-in (REST on), on `port` (0: a free one), starting from the JSON tree in
    // `data` when given (a database brought back after a stop).
    static std::optional<LoopbackServer> Database(const std::filesystem::path& workDir, int port = 0,
                                                  const std::filesystem::path& data = {});
    // Google's side of the desktop sign-in (tests/services/network/fake_google): its token
    // endpoint is BaseUrl() + "/token"; BrowserDir() holds the stand-in xdg-open to put on PATH.
    static std::optional<LoopbackServer> TokenEndpoint(const std::filesystem::path& workDir);
    static std::filesystem::path BrowserDir();
    // The sign-in emulator for a demo project, on a free port. Takes some seconds to start. With
    // `keep`, its accounts are written there when it stops and read back when it starts again.
    static std::optional<LoopbackServer> AuthEmulator(const std::filesystem::path& workDir,
                                                      const std::filesystem::path& keep = {});

    // A test that crashes, or is killed at its time limit, runs no destructor: a small watch
    // stops the process group `group` once the test's process has gone (it ends with the group).
    static void StopWhenTestEnds(pid_t group);

    LoopbackServer() = default;
    LoopbackServer(LoopbackServer&& other) noexcept;
    LoopbackServer& operator=(LoopbackServer&& other) noexcept;
    ~LoopbackServer();

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Ends the whole process group; waits for it (killed after `graceSeconds`).
    void Stop(double graceSeconds = 5.0);

private:
    bool Launch(const std::vector<std::string>& args, const std::filesystem::path& workDir, double waitSeconds);

    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace testsupport
