// Fetching the newest published version and opening the update prompt.
#include "game/online/RemoteConfigUpdate.h"

#include <optional>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineServiceLookup.h"
#include "game/online/VersionNumber.h"
#include "game/shell/GoogleAdsManager.h"

namespace {

// The store the build is for: the ad component's, Google Play when there is none.
AdMobType BuildStore() {
    const GoogleAdsManager* ads = GoogleAdsManager::Instance.Get();
    return ads ? ads->admob : AdMobType::GooglePlayStore;
}

// The running version; a text that cannot be read counts as version 0, so any published one is newer.
VersionNumber RunningVersion(std::string_view text) {
    if (std::optional<VersionNumber> version = VersionNumber::Parse(text)) return *version;
    engine::Log::Warning("The running version \"" + std::string(text) + "\" cannot be read; it counts as 0");
    return *VersionNumber::Parse("0");
}

}  // namespace

void RemoteConfigUpdate::Start() {
    if (engine::GameObject* prompt = popUpTransform.Get()) prompt->SetActive(false);
    StartCoroutine(StartFetch());
}

void RemoteConfigUpdate::OnDestroy() { Unsubscribe(); }

engine::Routine RemoteConfigUpdate::StartFetch() {
    co_await engine::WaitForSeconds(0.5f);
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) FetchConfigData();
}

void RemoteConfigUpdate::FetchConfigData() {
    std::shared_ptr<services::RemoteConfig> config = online::FindRemoteConfig();
    if (!config) return;
    Unsubscribe();
    service_ = config;
    engine::Ref<RemoteConfigUpdate> self(this);
    // The handler goes through a handle, so a notification after this component is gone does nothing.
    subscription_ = config->fetchCompleted().Subscribe([self](const services::ConfigResponse& response) {
        if (RemoteConfigUpdate* owner = self.Get()) owner->RemoteFetchComplete(response);
    });
    [[maybe_unused]] const UserAttribute user{};
    [[maybe_unused]] const AppAttribute app{};
    config->FetchAndActivate(services::UserAttributes{}, services::AppAttributes{});
}

void RemoteConfigUpdate::RemoteFetchComplete(const services::ConfigResponse& response) {
    if (response.source != services::ConfigSource::Remote) return;
    const VersionNumber running =
        RunningVersion(runningVersionText.empty() ? engine::Application::version() : std::string_view(runningVersionText));
    std::shared_ptr<services::RemoteConfig> config = service_.lock();
    const std::optional<std::string> published = config ? config->GetText(Update) : std::nullopt;
    updateVersion = config ? static_cast<float>(config->GetDouble(Update, 0.0)) : 0.0f;
    if (BuildStore() != AdMobType::GooglePlayStore) return;
    // A missing setting reads as version 0, which no running version is older than.
    const std::optional<VersionNumber> newest = published ? VersionNumber::Parse(*published) : VersionNumber::Parse("0");
    if (!newest) {
        // A damaged setting must not nag every player with a prompt.
        engine::Log::Warning("The published version \"" + *published + "\" cannot be read; no update is offered");
        return;
    }
    if (engine::Text* label = newVersionText.Get()) label->text = newest->ToString();
    if (running < *newest) ShowUpdatePopUp();
}

void RemoteConfigUpdate::ShowUpdatePopUp() {
    engine::Log::Info("Update is avaitable");
    if (engine::GameObject* prompt = popUpTransform.Get()) prompt->SetActive(true);
}

void RemoteConfigUpdate::Unsubscribe() {
    if (subscription_ == 0) return;
    if (std::shared_ptr<services::RemoteConfig> config = service_.lock()) config->fetchCompleted().Unsubscribe(subscription_);
    subscription_ = 0;
}
