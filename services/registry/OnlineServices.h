// The online services the app chose at start-up, as the game sees them: one interface each, and
// never a backend's name. The app provides it to the engine (engine.Service<OnlineServices>()),
// game code finds it there (FindService) and treats a missing service as "not started".
#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "services/analytics/Analytics.h"
#include "services/auth/Authentication.h"
#include "services/crash/CrashReports.h"
#include "services/database/RealtimeDatabase.h"
#include "services/dependency/DependencyCheck.h"
#include "services/games/GameService.h"
#include "services/remoteconfig/RemoteConfig.h"
#include "services/signin/AccountSignIn.h"

namespace services {

struct OnlineServices {
    std::shared_ptr<AccountSignIn> signIn;
    std::shared_ptr<Authentication> auth;
    std::shared_ptr<RealtimeDatabase> database;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<CrashReports> crashReports;
    std::shared_ptr<GameService> games;
    std::shared_ptr<RemoteConfig> remoteConfig;
    std::shared_ptr<DependencyCheck> dependency;
    // "local" or "network", for the log and the summary; game code does not act on it.
    std::string backendName;

    // The set the app provided to the running engine; null without an engine or when none was
    // provided (an offline run).
    static OnlineServices* Find() {
        engine::Engine* running = engine::Engine::TryCurrent();
        return running ? running->FindService<OnlineServices>() : nullptr;
    }

    // True when every service is there.
    bool complete() const {
        return signIn && auth && database && analytics && crashReports && games && remoteConfig && dependency;
    }
};

}  // namespace services
