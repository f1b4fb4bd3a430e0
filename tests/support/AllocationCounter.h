// Counts heap allocations made through operator new, so tests and benchmarks can show that a
// steady-state path allocates nothing. Linking this file replaces the global operator new.
#pragma once

#include <cstdint>

namespace testsupport {

// Allocations made on any thread since the program started.
std::uint64_t AllocationCount();

// Counts the allocations made between its construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace testsupport
