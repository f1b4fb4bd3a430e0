// Building the online services that online.json chooses.
#include "services/registry/ServiceChoice.h"

#include "engine/core/Log.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/auth/LocalAuth.h"
#include "services/crash/LocalCrashReports.h"
#include "services/database/LocalDatabase.h"
#include "services/dependency/LocalDependencyCheck.h"
#include "services/games/LocalGameService.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "services/signin/LocalSignIn.h"

namespace services {

// Turns the settings in online.json into a full set of services, with the local backends as the
// fallback for every case where the network ones cannot be used. ChooseServices loads the
// settings, tries the network factory if asked to, and otherwise calls MakeLocalServices. The
// fallback is all or nothing: local and network services are not mixed in one set.
OnlineServices MakeLocalServices(const std::filesystem::path& dataFolder, const LocalSettings& settings) {
    auto accounts = std::make_shared<LocalAccounts>(dataFolder);
    OnlineServices chosen;
    // Sign-in and authentication share one LocalAccounts object, so both work on the same
    // accounts.
    chosen.signIn = std::make_shared<LocalSignIn>(accounts, settings.account);
    chosen.auth = std::make_shared<LocalAuth>(accounts);
    chosen.database = std::make_shared<LocalDatabase>(dataFolder);
    chosen.analytics = std::make_shared<LocalAnalytics>(dataFolder);
    chosen.crashReports = std::make_shared<LocalCrashReports>();
    chosen.games = std::make_shared<LocalGameService>(dataFolder);
    chosen.remoteConfig = std::make_shared<LocalRemoteConfig>(dataFolder);
    chosen.dependency = std::make_shared<LocalDependencyCheck>();
    chosen.backendName = "local";
    return chosen;
}

OnlineServices ChooseServices(const std::filesystem::path& dataFolder, const NetworkBackendFactory& network) {
    const OnlineSettings settings = LoadOnlineSettings(dataFolder);
    // Must come before the backend test: damaged settings say Local, so without this the fault
    // would go unreported.
    if (!settings.problem.empty()) {
        engine::Log::Error("Online settings " + (dataFolder / OnlineSettings::kFileName).string() + " are damaged (" +
                           settings.problem + "); using the local online services");
        return MakeLocalServices(dataFolder);
    }
    if (settings.backend == BackendKind::Network) {
        // The factory defaults to an empty std::function, and calling one throws
        // std::bad_function_call.
        if (!network) {
            engine::Log::Warning("Online settings ask for the network services, which this build does not have; "
                                 "using the local online services");
            return MakeLocalServices(dataFolder, settings.local);
        }
        OnlineServices chosen = network(settings.network, dataFolder);
        // One missing service is enough to drop the whole network set.
        if (chosen.complete()) return chosen;
        engine::Log::Warning("The network online services could not be set up; using the local ones");
    }
    return MakeLocalServices(dataFolder, settings.local);
}

}  // namespace services
