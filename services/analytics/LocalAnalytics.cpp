// The local analytics event log.
#include "services/analytics/LocalAnalytics.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/core/LocalFiles.h"

namespace services {

// Turns an accepted event into one JSON line on the calling thread, then hands the finished text
// to a worker that appends it to the file. The caller does not wait for the disk, and a failed
// append costs that event and a warning.
LocalAnalytics::LocalAnalytics(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / kFileName) {}

void LocalAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (!enabled_ || name.empty()) return;
    nlohmann::json params = nlohmann::json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        nlohmann::json value;
        // The variant's held type decides the JSON type: the integer 7 is written bare, the string
        // "7" in quotes.
        std::visit([&value](const auto& v) { value = v; }, parameter.value);
        params.push_back({{"name", parameter.name}, {"value", std::move(value)}});
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    nlohmann::json event = {{"event", std::string(name)}, {"params", std::move(params)}, {"time", now.count()}};
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The job owns copies of the path and line, so it needs nothing from this call's locals.
    worker_.Run([file = file_, line = std::move(line)] {
        std::string problem;
        if (!AppendLine(file, line, problem)) engine::Log::Warning("Analytics event not kept: " + problem);
    });
}

}  // namespace services
