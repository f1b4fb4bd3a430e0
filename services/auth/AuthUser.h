// The user the authentication service has signed in. The service hands out one shared object per
// sign-in, so "the same user" can be told by comparing the pointers.
#pragma once

#include <memory>
#include <string>

namespace services {

struct AuthUser {
    // The service's id of the user: the key of the player's cloud record.
    std::string userId;
    std::string displayName;
    std::string email;
};

using AuthUserPtr = std::shared_ptr<const AuthUser>;

// A Google account credential made from the sign-in's ID token (no access token is used).
struct GoogleCredential {
    std::string idToken;
    std::string accessToken;

    static GoogleCredential FromIdToken(std::string idToken) { return {std::move(idToken), {}}; }
};

}  // namespace services
