// The check, made once at start-up, that everything the online services need on this device is
// there (fixing what it can). Main thread.
#pragma once

#include <string>

#include "services/core/Task.h"

namespace services {

enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

std::string DependencyStatusName(int code);

class DependencyCheck {
public:
    virtual ~DependencyCheck() = default;

    // The task's result is a status code: 0 (Available) when every dependency is there.
    virtual Task<int> CheckAndFixDependencies() = 0;
};

}  // namespace services
