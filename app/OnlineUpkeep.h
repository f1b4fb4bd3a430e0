// Keeps the network sign-in's ID token fresh while the game runs: once a frame, on the main
// thread, it asks the authentication to renew its token when it is close to running out.
#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"

namespace services {
struct OnlineServices;
namespace network {
class NetworkAuth;
}
}  // namespace services

namespace app {

class OnlineUpkeep final : public engine::EngineSystem {
public:
    // Watches the set's authentication when it is the network one; the local one needs no upkeep.
    void Watch(const services::OnlineServices& services);
    void OnFrameStart() override;

private:
    // Weak: the set the engine holds owns the service.
    std::weak_ptr<services::network::NetworkAuth> auth_;
};

}  // namespace app
