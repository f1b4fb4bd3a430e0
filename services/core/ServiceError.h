// What a failed service call tells the game: which service failed, its integer error code and the
// code's name, a message, and the failures that caused it (a task's failure wraps the backend's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace services {

// The service a failure comes from, so a handler can tell an authentication failure from others.
enum class ErrorSource : std::uint8_t { Task, SignIn, Auth, Database, Games, RemoteConfig, Dependency };

std::string_view ToString(ErrorSource source);

struct ServiceError {
    ErrorSource source = ErrorSource::Task;
    // The service's own code; 0 means "no particular code".
    int code = 0;
    // The code's name as the service spells it ("Canceled", "InvalidCredential", ...).
    std::string codeName;
    std::string message;
    // The failures behind this one, first the most direct. A task's failure holds the backend's
    // failure as its first inner failure.
    std::vector<ServiceError> inner;

    // The first inner failure, or null.
    const ServiceError* FirstInner() const { return inner.empty() ? nullptr : &inner.front(); }
    // "message" followed by each inner failure's text in parentheses, for log lines.
    std::string ToString() const;

    // A task's failure wrapping one backend failure.
    static ServiceError Wrapping(ServiceError cause);
};

}  // namespace services
