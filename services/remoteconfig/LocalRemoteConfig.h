// Remote settings on this machine: a fetch reads "remote-settings.json" in the data folder, an
// object of settings ({"UpdateStr": "1.3"}; numbers and true/false are taken as their text). The
// settings then come from the remote source. A missing file gives no values (source Defaults); a
// damaged one is reported in the log and also gives the defaults. The file is read off the main
// thread.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>

#include "services/core/WorkerThread.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace services {

class LocalRemoteConfig final : public RemoteConfig, public std::enable_shared_from_this<LocalRemoteConfig> {
public:
    static constexpr const char* kFileName = "remote-settings.json";

    // Use std::make_shared.
    explicit LocalRemoteConfig(std::filesystem::path dataFolder);

    Task<ConfigResponse> FetchAndActivate(const UserAttributes& user, const AppAttributes& app) override;
    Notification<ConfigResponse>& fetchCompleted() override { return fetchCompleted_; }
    std::optional<std::string> GetText(const std::string& key) const override;

    void WaitIdle() { worker_.WaitIdle(); }

private:
    // Main thread: makes `values` the settings in effect and raises the notification.
    void Activate(std::map<std::string, std::string> values, const ConfigResponse& response);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> active_;
    Notification<ConfigResponse> fetchCompleted_;
    WorkerThread worker_;
};

}  // namespace services
