// The tile cache's "compressor": tiles are kept as they are (copy-through). Road maps are small,
// so the memory a real compressor would save is not worth its time when walls re-carve tiles.
#pragma once

#include <recastnavigation/DetourTileCacheBuilder.h>

namespace engine {

class NavTileCacheCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    // Copies `bufferSize` bytes; fails with DT_BUFFER_TOO_SMALL when they do not fit.
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

}  // namespace engine
