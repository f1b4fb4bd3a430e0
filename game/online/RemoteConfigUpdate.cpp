// Fetching the newest published version and opening the update prompt.
#include "game/online/RemoteConfigUpdate.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineServiceLookup.h"
#include "game/shell/GoogleAdsManager.h"

namespace {

// The store the build is for: the ad component's, Google Play when there is none.
AdMobType BuildStore() {
    const GoogleAdsManager* ads = GoogleAdsManager::Instance.Get();
    return ads ? ads->admob : AdMobType::GooglePlayStore;
}

// The shortest text that reads back as the same number ("1.3").
std::string NumberText(float value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

float RemoteConfigUpdate::ParseVersion(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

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
    const float runningVersion = ParseVersion(runningVersionText.empty() ? engine::Application::version()
                                                                           : std::string_view(runningVersionText));
    std::shared_ptr<services::RemoteConfig> config = service_.lock();
    updateVersion = config ? static_cast<float>(config->GetDouble(Update, 0.0)) : 0.0f;
    if (BuildStore() != AdMobType::GooglePlayStore) return;
    if (engine::Text* label = newVersionText.Get()) label->text = NumberText(updateVersion);
    if (runningVersion < updateVersion) ShowUpdatePopUp();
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
