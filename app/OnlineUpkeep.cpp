// Renewing the network sign-in's ID token once a frame.
#include "app/OnlineUpkeep.h"

#include "services/network/NetworkAuth.h"
#include "services/registry/OnlineServices.h"

namespace app {

void OnlineUpkeep::Watch(const services::OnlineServices& services) {
    auth_ = std::dynamic_pointer_cast<services::network::NetworkAuth>(services.auth);
}

void OnlineUpkeep::OnFrameStart() {
    // Cheap: a clock read when signed in, nothing otherwise.
    if (const auto auth = auth_.lock()) auth->RenewIfDue();
}

}  // namespace app
