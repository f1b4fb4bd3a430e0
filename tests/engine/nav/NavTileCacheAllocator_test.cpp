// The scratch arena for re-carving tiles: a tile that needs more than the arena still gets its
// memory, and the arena grows so that the next such tile needs no allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/nav/NavTileCacheAllocator.h"
#include "tests/support/AllocationCounter.h"

namespace {

void* Fill(engine::NavTileCacheAllocator& arena, std::size_t bytes) {
    void* block = arena.alloc(bytes);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    if (block) std::memset(block, 0xAB, bytes);  // the sanitizer build catches a short block
    return block;
}

TEST(NavTileCacheAllocatorTest, ATileLargerThanTheArenaIsServedAndTheArenaGrowsForTheNext) {
    engine::NavTileCacheAllocator arena(4096);
    const std::size_t initial = arena.capacity();
    arena.reset();
    void* first = Fill(arena, 3000);
    void* second = Fill(arena, 3000);  // beyond the arena
    EXPECT_NE(first, second);
    arena.reset();
    EXPECT_GE(arena.capacity(), 6000u);
    EXPECT_GT(arena.capacity(), initial);

    testsupport::AllocationScope scope;
    for (int tile = 0; tile < 3; ++tile) {
        arena.reset();
        Fill(arena, 3000);
        Fill(arena, 3000);
    }
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
