// Analytics kept on this machine: each event logged while collection is on becomes one JSON line
// in "analytics-events.jsonl" in the data folder ({"event":..., "params":[{"name":..,"value":..}],
// "time":...}). Lines are appended off the main thread.
#pragma once

#include <atomic>
#include <filesystem>

#include "services/analytics/Analytics.h"
#include "services/core/WorkerThread.h"

namespace services {

class LocalAnalytics final : public Analytics {
public:
    static constexpr const char* kFileName = "analytics-events.jsonl";

    explicit LocalAnalytics(std::filesystem::path dataFolder);

    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool analyticsCollectionEnabled() const override { return enabled_; }
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;

    void WaitIdle() { worker_.WaitIdle(); }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::atomic<bool> enabled_{false};
    WorkerThread worker_;
};

}  // namespace services
