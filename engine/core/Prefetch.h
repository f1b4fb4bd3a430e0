// Asking the processor for memory ahead of its use, in the frame's passes over objects that lie
// all over memory (a horde's zombies, their agents, animators and sources). A prefetch changes
// nothing the program sees and never faults, whatever the address.
#pragma once

#include <cstddef>

namespace engine {

inline constexpr std::size_t kCacheLineBytes = 64;

// Asks for the cache lines that hold the first `bytes` from `start`; nothing for null.
inline void PrefetchBytes(const void* start, std::size_t bytes) {
    if (!start) return;
    const char* first = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLineBytes) __builtin_prefetch(first + offset);
}

}  // namespace engine
