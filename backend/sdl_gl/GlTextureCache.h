// The GPU copies of the engine's pictures, uploaded once by identity and again when their pixels
// change, plus the stand-ins the scene draws with: plain white (a surface with no picture) and a
// soft round spot (a particle with no picture).
#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace backend {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Makes the stand-in textures; needs the context.
    void Initialise();
    // The texture of the picture, or plain white when there is none.
    unsigned int Get(const engine::Texture2D* texture, std::uint64_t frame);
    unsigned int white() const { return white_; }
    unsigned int softSpot() const { return softSpot_; }
    // Frees the pictures last used more than `keepFrames` frames before `frame`.
    void DropUnused(std::uint64_t frame, std::uint64_t keepFrames);

private:
    struct Entry {
        unsigned int name = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    static void Upload(const engine::Texture2D& texture, Entry& entry);

    std::unordered_map<std::uint64_t, Entry> textures_;
    unsigned int white_ = 0;
    unsigned int softSpot_ = 0;
};

}  // namespace backend
