// Sending the level-up event to the analytics service.
#include "game/online/AnalyticsEvents.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/online/OnlineServiceLookup.h"

// Turns a level-up into one analytics event that carries the signed-in user's display name and the
// new level. The user is checked first, so while nobody is signed in the call ends in the log line
// whatever the event type; after that, another type or a missing analytics service ends it
// silently.
void AnalyticsEvents::FirebaseEvents(FirebaseEventType firebaseEventType, int value) {
    const std::shared_ptr<services::Authentication> auth = online::FindAuthentication();
    const services::AuthUserPtr user = auth ? auth->currentUser() : nullptr;
    if (!user) {
        engine::Log::Info("FirebaseEvents system is failed. User not found.");
        return;
    }
    if (firebaseEventType != FirebaseEventType::LevelUp) return;
    const std::shared_ptr<services::Analytics> analytics = online::FindAnalytics();
    if (!analytics) return;
    namespace names = services::analytics_names;
    std::vector<services::AnalyticsParameter> parameters;
    parameters.push_back({std::string(names::kParameterCharacter), user->displayName});
    parameters.push_back({std::string(names::kParameterLevel), static_cast<std::int64_t>(value)});
    analytics->LogEvent(names::kEventLevelUp, std::move(parameters));
}
