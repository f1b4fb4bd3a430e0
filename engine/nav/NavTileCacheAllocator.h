// Scratch memory for re-carving one tile: a bump arena that the tile cache resets before each tile.
// When a tile needs more than the arena holds, the rest comes from the heap for that tile and the
// arena grows to the largest need seen at the next reset, so carving settles to no allocations.
#pragma once

#include <recastnavigation/DetourTileCacheBuilder.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class NavTileCacheAllocator final : public dtTileCacheAlloc {
public:
    // `initialBytes`: arena size before any growth. [Limits: >= 1024]
    explicit NavTileCacheAllocator(std::size_t initialBytes = 64 * 1024);
    ~NavTileCacheAllocator() override;
    NavTileCacheAllocator(const NavTileCacheAllocator&) = delete;
    NavTileCacheAllocator& operator=(const NavTileCacheAllocator&) = delete;

    void reset() override;
    void* alloc(const size_t size) override;
    // Memory goes back in bulk at the next reset.
    void free(void*) override {}

    std::size_t capacity() const { return capacity_; }

private:
    void ReleaseOverflow();

    std::unique_ptr<std::max_align_t[]> arena_;
    std::size_t capacity_ = 0;
    std::size_t top_ = 0;
    std::size_t demand_ = 0;  // bytes asked for since the last reset
    std::size_t peak_ = 0;
    std::vector<void*> overflow_;
};

}  // namespace engine
