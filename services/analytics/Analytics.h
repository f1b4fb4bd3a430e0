// The analytics event service: a collection switch and events with named parameters. Main
// thread; nothing waits for an event to be sent or stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

// The service's own names for the events and parameters the game sends.
namespace analytics_names {
inline constexpr std::string_view kEventLevelUp = "level_up";
inline constexpr std::string_view kParameterCharacter = "character";
inline constexpr std::string_view kParameterLevel = "level";
}  // namespace analytics_names

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    // Off by default: events logged while collection is off are dropped.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual bool analyticsCollectionEnabled() const = 0;
    // Parameters are kept in the order given. An empty event name is dropped.
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
};

}  // namespace services
