// Uploading pictures to textures.
#include "backend/sdl_gl/GlTextureCache.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace backend {
namespace {

// Repeat and any value outside the enum both end at the return below the switch.
GLint WrapOf(engine::TextureWrapMode mode) {
    switch (mode) {
        case engine::TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case engine::TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        case engine::TextureWrapMode::Repeat: break;
    }
    return GL_REPEAT;
}

// Acts on the texture bound to GL_TEXTURE_2D, so bind the right one first.
void SetSampling(GLint minFilter, GLint magFilter, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The filter must be one without mipmaps, as only level 0 is filled. The new texture stays bound,
// and the caller owns it.
GLuint MakeTexture(int width, int height, const void* rgba, GLint filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetSampling(filter, filter, GL_CLAMP_TO_EDGE);
    return name;
}

// White, with alpha falling off smoothly from the centre to the rim.
GLuint MakeSoftSpot() {
    constexpr int kSize = 32;
    std::array<std::uint8_t, kSize * kSize * 4> pixels{};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Takes the pixel's centre to the range -1..1: x = 0 gives -0.96875 and x = 31 gives
            // 0.96875, so the spot is symmetrical.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            // The corners lie further than 1 from the centre, so without the clamp their fade
            // would be negative and the square root below not a number.
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
            pixel[0] = pixel[1] = pixel[2] = 255;
            // The square root keeps the middle fuller: a fade of 0.25 becomes 0.5, stored as 128.
            pixel[3] = static_cast<std::uint8_t>(std::lround(std::sqrt(fade) * 255.0f));
        }
    }
    return MakeTexture(kSize, kSize, pixels.data(), GL_LINEAR);
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : textures_) glDeleteTextures(1, &entry.name);
    if (white_ != 0) glDeleteTextures(1, &white_);
    if (softSpot_ != 0) glDeleteTextures(1, &softSpot_);
}

void GlTextureCache::Initialise() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, GL_NEAREST);
    softSpot_ = MakeSoftSpot();
}

// Uploads on first use or after a change, and may leave another texture bound, so bind the
// returned name afterwards. The name holds until DropUnused removes the entry.
unsigned int GlTextureCache::Get(const engine::Texture2D* texture, std::uint64_t frame) {
    if (texture == nullptr) return white_;
    Entry& entry = textures_[texture->id()];
    // Filter and wrap modes are applied in Upload as well, so a change to them alone takes effect
    // only with the next upload.
    if (entry.name == 0 || entry.version != texture->version()) Upload(*texture, entry);
    entry.lastUsedFrame = frame;
    return entry.name;
}

void GlTextureCache::Upload(const engine::Texture2D& texture, Entry& entry) {
    // A changed picture is uploaded into the same name, so names handed out before stay usable.
    if (entry.name == 0) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The engine keeps rows from the bottom, as OpenGL does, so the pixels go up as they are.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels32().data());
    const bool point = texture.filterMode == engine::FilterMode::Point;
    const bool mipmaps = texture.filterMode == engine::FilterMode::Trilinear;
    // Has to follow the upload of level 0, from which the smaller levels are made, and runs again
    // on each upload so that they match the new pixels.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Only the minifying filter can use mipmaps; GL accepts just nearest or linear for magnifying.
    SetSampling(point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR), point ? GL_NEAREST : GL_LINEAR,
                WrapOf(texture.wrapMode));
    entry.version = texture.version();
}

void GlTextureCache::DropUnused(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The frame must not lie before an entry's last use, or the unsigned difference wraps to a
        // huge number and the entry is dropped. At frame 100 with keepFrames 60, a texture last
        // used in frame 40 stays and one from 39 goes; a later Get uploads it again.
        if (frame - it->second.lastUsedFrame > keepFrames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backend
