// The account a successful sign-in on this device gives.
#pragma once

#include <string>

namespace services {

struct SignInAccount {
    std::string userId;
    std::string displayName;
    // Empty unless the configuration asked for the e-mail.
    std::string email;
    // Empty unless the configuration asked for an ID token.
    std::string idToken;
};

}  // namespace services
