// The error codes of a failed authentication (source Auth); 0 means no particular code.
#pragma once

#include <string>

namespace services {

enum class AuthError : int {
    None = 0,
    InvalidCredential = 1,
    UserNotFound = 2,
    UserDisabled = 3,
    NetworkRequestFailed = 4,
    Internal = 5,
    // A credential sign-in while another one was running.
    OperationInProgress = 6,
};

std::string AuthErrorName(int code);

}  // namespace services
