// Text forms of service failures.
#include "services/core/ServiceError.h"

namespace services {

// Turns failures into text for logs and builds the nested shape that a faulted task carries:
// TaskSource::SetFailure puts the backend's failure through Wrapping, and the member ToString
// later unfolds that nesting.
std::string_view ToString(ErrorSource source) {
    switch (source) {
        case ErrorSource::Task: return "Task";
        case ErrorSource::SignIn: return "SignIn";
        case ErrorSource::Auth: return "Auth";
        case ErrorSource::Database: return "Database";
        case ErrorSource::Games: return "Games";
        case ErrorSource::RemoteConfig: return "RemoteConfig";
        case ErrorSource::Dependency: return "Dependency";
    }
    return "Unknown";
}

std::string ServiceError::ToString() const {
    std::string text = message;
    // Recurses through every level, so a wrapped "disk full" reads "One or more errors occurred.
    // (disk full)". The code and codeName are not part of the text.
    for (const ServiceError& cause : inner) text += " (" + cause.ToString() + ")";
    return text;
}

ServiceError ServiceError::Wrapping(ServiceError cause) {
    ServiceError wrapper;
    wrapper.source = ErrorSource::Task;
    wrapper.message = "One or more errors occurred.";
    wrapper.inner.push_back(std::move(cause));
    return wrapper;
}

}  // namespace services
