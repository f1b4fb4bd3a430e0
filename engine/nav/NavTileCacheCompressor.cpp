// Copy-through tile storage.
#include "engine/nav/NavTileCacheCompressor.h"

#include <cstring>

namespace engine {
namespace {

// Passes both directions through one bounds-checked memcpy, so a stored tile keeps its exact size.
// A negative size, a size above the room given, or a null pointer with bytes to copy fails before
// anything is written and leaves *written as it was. Source and destination must not overlap, as
// memcpy requires.
dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int room, int* written) {
    if (size < 0 || size > room || (size > 0 && (!from || !to))) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    if (size > 0) std::memcpy(to, from, static_cast<std::size_t>(size));
    if (written) *written = size;
    return DT_SUCCESS;
}

}  // namespace

dtStatus NavTileCacheCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                          const int maxCompressedSize, int* compressedSize) {
    return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
}

dtStatus NavTileCacheCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                            unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
}

}  // namespace engine
