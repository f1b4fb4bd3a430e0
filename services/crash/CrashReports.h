// The crash-report collector: a switch saying whether crash reports of this run may be collected.
// Main thread.
#pragma once

namespace services {

class CrashReports {
public:
    virtual ~CrashReports() = default;

    // Off by default.
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;
    virtual bool crashCollectionEnabled() const = 0;
};

}  // namespace services
