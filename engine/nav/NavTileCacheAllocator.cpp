// The tile cache's scratch arena.
#include "engine/nav/NavTileCacheAllocator.h"

#include <algorithm>
#include <new>

namespace engine {
namespace {

// Hands out blocks by moving an offset through one arena and takes whatever does not fit from the
// heap until the next reset. Requests count towards demand_ whether they fit or not, so reset can
// size the arena from the real need. A reset ends the life of all blocks handed out before it.
constexpr std::size_t kAlign = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }

std::unique_ptr<std::max_align_t[]> NewArena(std::size_t bytes) {
    return std::make_unique<std::max_align_t[]>(bytes / sizeof(std::max_align_t) + 1);
}

}  // namespace

NavTileCacheAllocator::NavTileCacheAllocator(std::size_t initialBytes)
    : capacity_(RoundUp(std::max<std::size_t>(initialBytes, 1024))) {
    arena_ = NewArena(capacity_);
    overflow_.reserve(16);
}

NavTileCacheAllocator::~NavTileCacheAllocator() { ReleaseOverflow(); }

void NavTileCacheAllocator::reset() {
    ReleaseOverflow();
    peak_ = std::max(peak_, demand_);
    if (peak_ > capacity_) {
        // Half as much again as the peak leaves headroom: with 16-byte alignment, a peak of 80000
        // bytes gives 120000. Replacing the arena is possible here because its blocks have just
        // expired.
        capacity_ = RoundUp(peak_ + peak_ / 2);
        arena_ = NewArena(capacity_);
    }
    top_ = 0;
    demand_ = 0;
}

void* NavTileCacheAllocator::alloc(const size_t size) {
    // A request for 0 bytes still takes one aligned unit, so it gets an address of its own.
    const std::size_t bytes = RoundUp(std::max<std::size_t>(size, 1));
    demand_ += bytes;
    if (top_ + bytes <= capacity_) {
        void* block = reinterpret_cast<unsigned char*>(arena_.get()) + top_;
        top_ += bytes;
        return block;
    }
    try {
        overflow_.push_back(nullptr);  // room first, so a block is never lost
        // If this throws, the null entry stays in the list, which is harmless because deleting
        // null does nothing.
        overflow_.back() = ::operator new(bytes);
        return overflow_.back();
    } catch (const std::bad_alloc&) {
        return nullptr;  // the tile cache reports the tile as out of memory
    }
}

void NavTileCacheAllocator::ReleaseOverflow() {
    for (void* block : overflow_) ::operator delete(block);
    overflow_.clear();
}

}  // namespace engine
