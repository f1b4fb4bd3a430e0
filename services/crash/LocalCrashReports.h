// Crash reports on this machine: only the switch; nothing is collected or sent.
#pragma once

#include <atomic>

#include "services/crash/CrashReports.h"

namespace services {

class LocalCrashReports final : public CrashReports {
public:
    void SetCrashCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool crashCollectionEnabled() const override { return enabled_; }

private:
    std::atomic<bool> enabled_{false};
};

}  // namespace services
