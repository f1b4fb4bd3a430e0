// The menu's update prompt: shortly after the menu opens, the game fetches its published settings
// and, when the newest published version is newer than the running one, shows the prompt with the
// new version's number. Versions compare part by part ("0.1.0" is older than "0.1.1", "1.9" older
// than "1.10"). Only builds for the Google Play store offer it; settings that came from the
// defaults or the cache, and a published version that cannot be read, never open it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RemoteConfigUpdate : public engine::Component {
public:
    // Sent with a fetch, empty.
    struct UserAttribute {};
    struct AppAttribute {};

    // The newest published version read as one number, as fetched; 0 when it is missing or has
    // more than one dot (the prompt itself compares the dotted versions).
    float updateVersion = 0.0f;
    // Key of the remote setting that holds the newest version.
    std::string Update = "UpdateStr";
    engine::Ref<engine::GameObject> popUpTransform;
    engine::Ref<engine::Text> newVersionText;
    // The running version's text; empty takes the application's own (a test or a port sets it).
    std::string runningVersionText;

    // Waits 0.5 s of game time, then fetches if the network can be reached.
    engine::Routine StartFetch();
    void FetchConfigData();
    void RemoteFetchComplete(const services::ConfigResponse& response);
    void ShowUpdatePopUp();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::weak_ptr<services::RemoteConfig> service_;
    services::Notification<services::ConfigResponse>::Subscription subscription_ = 0;
};
