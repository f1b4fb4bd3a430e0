// Names of the dependency check's status codes.
#include "services/dependency/DependencyCheck.h"

namespace services {

// Takes a plain int because the check's task yields one. The enum's underlying type is int, so
// casting a code outside the listed values is well defined.
std::string DependencyStatusName(int code) {
    switch (static_cast<DependencyStatus>(code)) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached by codes that match no case, since the switch has no default: 9 gives "Status9".
    return "Status" + std::to_string(code);
}

}  // namespace services
