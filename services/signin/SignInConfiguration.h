// The settings handed to the account sign-in of this device before each sign-in.
#pragma once

#include <string>

namespace services {

struct SignInConfiguration {
    // The web client id of the game's project (the network backend sends it; the local one keeps it).
    std::string webClientId;
    bool requestEmail = false;
    // When true, a successful sign-in carries an ID token for the authentication service.
    bool requestIdToken = false;
    // Sign in through the game service's account instead of the plain account sign-in.
    bool useGameSignIn = false;
};

}  // namespace services
