// Where the game's online code finds the services the app started: the engine's one set of them.
// No set, or a service missing from it, means that service is not started: callers skip it.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "services/registry/OnlineServices.h"

namespace online {

inline services::OnlineServices* FindOnlineServices() {
    engine::Engine* running = engine::Engine::TryCurrent();
    return running ? running->FindService<services::OnlineServices>() : nullptr;
}

inline std::shared_ptr<services::GameService> FindGameService() {
    services::OnlineServices* found = FindOnlineServices();
    return found ? found->games : nullptr;
}

inline std::shared_ptr<services::Authentication> FindAuthentication() {
    services::OnlineServices* found = FindOnlineServices();
    return found ? found->auth : nullptr;
}

inline std::shared_ptr<services::Analytics> FindAnalytics() {
    services::OnlineServices* found = FindOnlineServices();
    return found ? found->analytics : nullptr;
}

inline std::shared_ptr<services::RemoteConfig> FindRemoteConfig() {
    services::OnlineServices* found = FindOnlineServices();
    return found ? found->remoteConfig : nullptr;
}

}  // namespace online
