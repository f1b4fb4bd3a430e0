// Facts about the running application: its version and build, whether the network can be
// reached, the frame rate it aims for, opening links, and quitting.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Application {
public:
    static std::string_view version();
    // Which sources this build was made from: 16 hexadecimal digits of a digest of every file that
    // decides how the game plays, the same on any machine building the same tree. Two builds of
    // one version that differ in any such file have different ids.
    static std::string_view buildId();
    static NetworkReachability internetReachability();
    // The --offline switch turns the network off for the whole run.
    static void SetNetworkReachable(bool reachable);
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The player's data folder (where the progress store lives).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Opens a web link with the platform's handler. Only http and https links are opened;
    // anything else is refused with a warning.
    static void OpenURL(std::string_view url);
    // The platform handler; by default a link is only logged.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::string& lastOpenedURL();

    // Asks the application to quit at the end of this frame.
    static void Quit();
    static bool quitRequested();
    // Raised once the quit is carried out (components have been told); never lowered.
    static bool isQuitting();

    // Back to the start-up state (tests and a fresh engine).
    static void Reset();

private:
    friend class Engine;
    static void MarkQuitting();
};

}  // namespace engine
