// The dependency check of the local backends: everything they need is built in, so it is always
// Available (0).
#pragma once

#include "services/dependency/DependencyCheck.h"

namespace services {

class LocalDependencyCheck final : public DependencyCheck {
public:
    Task<int> CheckAndFixDependencies() override { return Task<int>::FromResult(static_cast<int>(DependencyStatus::Available)); }
};

}  // namespace services
