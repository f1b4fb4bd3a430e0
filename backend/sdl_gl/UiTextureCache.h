// The interface's pictures on the graphics card: each engine picture is uploaded the first time
// an image shows it and again only when its pixels change.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace backend {

class UiTextureCache {
public:
    UiTextureCache() = default;
    ~UiTextureCache();
    UiTextureCache(const UiTextureCache&) = delete;
    UiTextureCache& operator=(const UiTextureCache&) = delete;

    // The OpenGL texture name showing the picture (the context must be current).
    unsigned int TextureFor(const engine::Texture2D& picture);
    // How many uploads there have been: the first of each picture and one per pixel change.
    int uploads() const { return uploads_; }

private:
    struct Entry {
        unsigned int texture = 0;
        std::uint64_t version = 0;
    };
    void Upload(const engine::Texture2D& picture, Entry& entry);

    std::unordered_map<std::uint64_t, Entry> entries_;  // by the picture's id
    int uploads_ = 0;
};

}  // namespace backend
