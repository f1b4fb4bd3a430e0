// Application facts.
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Version.h"

namespace engine {
namespace {

// Keeps the application-wide settings and quit flags in one function-local static, which the
// static methods read and write through State(). Setters just store a value for other code to read
// back. Quitting takes two steps: Quit raises a request, and the engine calls MarkQuitting when it
// carries the request out. Reset clears this state at each engine's start, apart from the link
// opener.
struct ApplicationState {
    bool networkReachable = true;
    int targetFrameRate = -1;
    std::string dataPath;
    std::function<void(const std::string&)> urlOpener;
    std::string lastUrl;
    bool quitRequested = false;
    bool quitting = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

bool IsWebLink(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

}  // namespace

std::string_view Application::version() { return kVersionText; }

NetworkReachability Application::internetReachability() {
    return State().networkReachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                    : NetworkReachability::NotReachable;
}

void Application::SetNetworkReachable(bool reachable) { State().networkReachable = reachable; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
const std::string& Application::persistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }

void Application::OpenURL(std::string_view url) {
    if (!IsWebLink(url)) {
        Log::Warning("Refused to open a link that is not http or https: " + std::string(url));
        return;
    }
    ApplicationState& state = State();
    // Recorded before the opener runs and even when there is none, so lastOpenedURL gives the
    // latest accepted link; a refused link leaves it unchanged.
    state.lastUrl = std::string(url);
    if (state.urlOpener) {
        state.urlOpener(state.lastUrl);
    } else {
        Log::Info("Open link: " + state.lastUrl);
    }
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { State().urlOpener = std::move(opener); }
const std::string& Application::lastOpenedURL() { return State().lastUrl; }
void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }
bool Application::isQuitting() { return State().quitting; }
void Application::MarkQuitting() { State().quitting = true; }

void Application::Reset() {
    // The opener is lifted out because the assignment below replaces every field. A handler
    // installed before an engine is created survives its constructor, while a data path set that
    // early is emptied.
    std::function<void(const std::string&)> opener = std::move(State().urlOpener);
    State() = ApplicationState{};
    State().urlOpener = std::move(opener);
}

}  // namespace engine
